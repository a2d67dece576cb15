#include "Tools/levelcheck/SceneChecks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "Engine/Core/FindObjects.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Screen.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/CircleCollider2D.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/FixedJoystick.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Joystick.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Scripts/Camera/CameraControl.h"
#include "Scripts/Elves/ElvesControl.h"
#include "Scripts/Elves/JumpElvesControl.h"
#include "Scripts/Elves/SunElvesControl.h"
#include "Scripts/GameMainData.h"
#include "Scripts/Manager/SunManager.h"
#include "Scripts/Model/ClothesControl.h"
#include "Scripts/Model/Interact/SunBehavior.h"
#include "Scripts/Model/PathProvider.h"
#include "Scripts/UI/Level/PlayArea.h"
#include "Tools/levelcheck/GuideChecks.h"
#include "Tools/levelcheck/PartChecks.h"
#include "Tools/levelcheck/Session.h"

using engine::Rect;
using engine::Vector2;
using engine::Vector3;

namespace levelcheck {
namespace {

constexpr int kLitNeeded = 12;  // check points a piece needs in light somewhere
constexpr int kSamples = 60;    // places tried along a line
constexpr float kGroundMask = 1 << 8;
constexpr float kElfHeight = 1.f;    // the elves' body, feet to head
constexpr float kJumpMargin = 0.1f;  // a jump must clear a line's trigger by this much
constexpr int kDropFrames = 240;     // four seconds for a dropped piece to come to rest
// A finger's time to let go of a stick once the piece is seen in the light, plus the sixth
// of a second a key's push takes to ease off.
constexpr float kSecondsToStop = 0.4f;

std::string Num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}
std::string At(Vector2 p) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f)", p.x, p.y);
    return buf;
}
bool Overlap(const Rect& a, const Rect& b, float inset = 0) {
    return a.x + inset < b.xMax() && b.x + inset < a.xMax() && a.y + inset < b.yMax() &&
           b.y + inset < a.yMax();
}

template <class T>
T* Component(const std::string& path) {
    engine::GameObject* g = engine::GameObject::Find(path);
    return g ? g->GetComponent<T>() : nullptr;
}

// What the first session learns about the level, by object path.
struct Line {
    std::string path;
    Rect trigger;    // the "Stick" trigger's box
    float x0, x1;    // the line's ends
    Vector2 end[2];  // its end points
    std::vector<Vector2> samples;
};
struct Piece {
    std::string path;
    std::string line;                   // the line it starts on
    std::vector<Vector2> pointOffsets;  // check points from the piece's position
    float height = 0;                   // from its position up to its hanging point
    Rect trigger;                       // the piece's own trigger at the start
    Vector2 position;
    int litNeeded = kLitNeeded;  // lit points asked of it: the margin, or its own threshold
};
struct Level {
    std::vector<Line> lines;
    std::vector<Piece> pieces;
    bool jumper = false;
    float jumpReach = 0;  // how far a clothing jump lifts a piece
    bool sunElf = false;
    std::string sunElfPath;
    bool sunElfCharges = false;
    float standY = 0;      // height of an elf standing on the ground
    Vector2 ownSunOffset;  // the sun-carrying elf's own sun from its position
    float ownSunRadius = 0;
};

const Line* FindLine(const Level& level, const std::string& path) {
    for (const Line& l : level.lines)
        if (l.path == path) return &l;
    return nullptr;
}

// ---------------------------------------------------------------- the level as loaded

void ReadLines(const std::string& scene, Level& level, Report& report) {
    for (engine::Collider2D* c : engine::FindObjectsOfType<engine::Collider2D>()) {
        engine::GameObject& g = c->gameObject();
        if (!g.CompareTag("Stick")) continue;
        const std::string path = g.Path();
        PathProvider* p = g.GetComponent<PathProvider>();
        if (!p) {
            report.Fault(scene, path, "PathProvider", "tagged \"Stick\" but has no path");
            continue;
        }
        const auto& cps = p->controlPoints;
        bool missing = cps.size() < 2;
        for (const auto& cp : cps) missing = missing || !cp;
        if (missing || p->length <= 0) {
            report.Fault(scene, path, "controlPoints",
                         "needs two control points or more, the first two apart");
            continue;
        }
        Line line;
        line.path = path;
        line.trigger = c->bounds();
        const Vector3 a = cps.front()->position(), b = cps.back()->position();
        if (!(a.x < b.x)) {
            report.Fault(scene, path, "controlPoints",
                         "the first control point must lie left of the last");
            continue;
        }
        line.x0 = a.x;
        line.x1 = b.x;
        line.end[0] = {a.x, a.y};
        line.end[1] = {b.x, b.y};
        for (int k = 0; k <= kSamples; ++k) {
            const Vector3 q = p->GetPathPosition(static_cast<float>(k) / kSamples);
            line.samples.push_back({q.x, q.y});
        }
        level.lines.push_back(line);
    }
}

void ReadPieces(const std::string& scene, Level& level, Report& report) {
    for (ClothesControl* c : engine::FindObjectsOfType<ClothesControl>()) {
        const std::string path = c->gameObject().Path();
        PathProvider* line = c->path.Get();
        engine::Transform* hang = c->dragPoint.Get();
        if (!line || c->isFalling || !hang) {
            report.Fault(scene, path, "path", "does not start hanging on a line");
            continue;
        }
        const Vector3 h = hang->position();
        const Vector3 on = line->GetPathPosition(line->ClosestT(h));
        if (Vector3::Distance(h, on) > 0.05f) {
            report.Fault(scene, path, "path",
                         "its hanging point " + At({h.x, h.y}) + " is off its line");
            continue;
        }
        Piece piece;
        piece.path = path;
        piece.line = line->gameObject().Path();
        const Vector3 pos = c->transform().position();
        piece.position = {pos.x, pos.y};
        piece.height = c->height;
        for (const Vector2& cp : c->checkPoints) piece.pointOffsets.push_back(cp - piece.position);
        const int points = static_cast<int>(c->checkPoints.size());
        if (c->checkPointsThreshold < 1)
            report.Fault(scene, path, "checkPointsThreshold",
                         std::to_string(c->checkPointsThreshold) +
                             ": the piece counts as in the sun with no point lit (at least 1)");
        else if (c->checkPointsThreshold > points)
            report.Fault(scene, path, "checkPointsThreshold",
                         std::to_string(c->checkPointsThreshold) + " lit points asked of its " +
                             std::to_string(points) + ": the piece can never dry");
        piece.litNeeded = std::max(kLitNeeded, c->checkPointsThreshold);
        for (engine::Collider2D* col : c->gameObject().GetComponents<engine::Collider2D>())
            if (col->isTrigger) piece.trigger = col->bounds();
        level.pieces.push_back(piece);
    }
    if (engine::FindObjectsOfType<ClothesControl>().empty())
        report.SceneFault(scene, "no piece of clothing to dry");
}

void ReadElves(const std::string& scene, Level& level, Report& report) {
    const float g = std::fabs(engine::Physics2D::gravity().y);
    bool anyElf = false;
    for (ElvesControl* e : engine::FindObjectsOfType<ElvesControl>()) {
        if (!anyElf) level.standY = e->transform().position().y;
        anyElf = true;
        level.standY = std::min(level.standY, e->transform().position().y);
    }
    for (JumpElvesControl* e : engine::FindObjectsOfType<JumpElvesControl>()) {
        level.jumper = true;
        level.jumpReach = std::max(level.jumpReach, e->jumpForce * e->jumpForce / (2 * g));
    }
    for (SunElvesControl* e : engine::FindObjectsOfType<SunElvesControl>()) {
        level.sunElf = true;
        level.sunElfPath = e->gameObject().Path();
        if (SunBehavior* own = e->elfSun.Get()) {
            const Vector3 d = own->transform().position() - e->transform().position();
            level.ownSunOffset = {d.x, d.y};
            if (auto* circle = own->gameObject().GetComponent<engine::CircleCollider2D>())
                level.ownSunRadius = circle->radius;
        }
    }
    if (!anyElf) report.SceneFault(scene, "no elf to play with");
}

// The registered suns that light the level by themselves (not an elf's own).
std::vector<SunBehavior*> FixedSuns() {
    std::vector<SunBehavior*> out;
    std::set<SunBehavior*> own;
    for (SunElvesControl* e : engine::FindObjectsOfType<SunElvesControl>())
        if (SunBehavior* s = e->elfSun.Get()) own.insert(s);
    if (SunManager* suns = SunManager::Instance())
        for (const auto& ref : suns->Suns)
            if (SunBehavior* s = ref.Get(); s && !own.count(s)) out.push_back(s);
    return out;
}

// ---------------------------------------------------------------- line ends

// Pushes `who` off `end` of `line` in a fresh copy of the level; the path of the line it
// then hangs on, "mud", or "" when it comes to rest on neither. A `steered` piece is pushed
// on at full speed all the way down, as by a player who holds the stick.
std::string PushOffEnd(const std::string& scene, const Piece& who, const Line& line, int end,
                       bool steered, Vector2& restedAt) {
    Session s(scene);
    if (!s.ok()) return "mud";
    auto* piece = Component<ClothesControl>(who.path);
    auto* path = Component<PathProvider>(line.path);
    if (!piece || !path) return "mud";
    bool defeat = false;
    piece->OnDefeat.Add([&] { defeat = true; });
    // No elf or other piece stands in the way (they may be anywhere in play): what is
    // under the end is the level's own ground.
    for (ElvesControl* e : engine::FindObjectsOfType<ElvesControl>())
        e->gameObject().SetActive(false);
    for (ClothesControl* c : engine::FindObjectsOfType<ClothesControl>())
        if (c != piece) c->gameObject().SetActive(false);
    // Lifted off every line first, so that it meets the lines at the end as a piece that
    // arrives there does...
    piece->isPossessed = true;
    piece->path = nullptr;
    piece->transform().SetPosition({line.end[end].x, 60, 0});
    s.Frames(2);
    // ...then held at the end as if an elf inside had brought it there...
    piece->newPath = nullptr;
    piece->oldPath = nullptr;
    piece->path = path;
    // (slid there along the line from inside it, so it touches the lines there in the
    // order a piece coming along would)
    for (int k = 0; k <= 20; ++k) {
        const float inside = 0.3f - 0.28f * static_cast<float>(k) / 20.f;
        piece->t = end ? 1 - inside : inside;
        s.Frames(1);
    }
    if (!piece->path) return "";  // left the line before it was pushed: not this end's doing
    // ...then one step further, and left to fall, steered on or not at all.
    piece->t = end ? 1.01f : -0.01f;
    s.Frames(1);
    piece->isPossessed = false;
    const float push = (end ? 1.f : -1.f) * piece->speed * Session::kFrame;
    for (int i = 0; i < kDropFrames && !defeat; ++i) {
        // What a held stick does to a falling piece, until it comes to rest.
        if (steered && !piece->path && !piece->IsResting())
            piece->transform().Translate({push, 0, 0});
        s.Frames(1);
        if (piece->path && !piece->isFalling) break;
    }
    if (defeat) return "mud";
    if (piece->path && !piece->isFalling) return piece->path->gameObject().Path();
    const Vector3 p = piece->transform().position();
    restedAt = {p.x, p.y};
    return "";
}

// ---------------------------------------------------------------- stopping in the light

// A player pushes a piece at full stick and lets go once it is in the light; letting go
// late (a finger is slow, a key's push eases off over a sixth of a second) must not drop it
// into the mud. This is the time from the piece's entering the light it was last in to its
// leaving the line for a fall that ends in the mud, pushed at full stick towards `side`
// (-1 left, +1 right) by an elf inside it, from its start or, given `from`, from the other
// end of that line (one it gets onto by a jump, say); negative when that push never brings
// it into the light before such a fall (or before it touches mud on its line).
float SecondsToStopInTheLight(const std::string& scene, const Piece& who, int side,
                              const Line* from) {
    Session s(scene);
    if (!s.ok()) return -1;
    auto* piece = Component<ClothesControl>(who.path);
    const auto elves = engine::FindObjectsOfType<ElvesControl>();
    if (!piece || elves.empty()) return -1;
    if (from) {
        auto* line = Component<PathProvider>(from->path);
        if (!line) return -1;
        // Lifted off every line, then hung near the end it is pushed away from.
        piece->isPossessed = true;
        piece->path = nullptr;
        piece->transform().SetPosition({from->end[side > 0 ? 0 : 1].x, 60, 0});
        s.Frames(2);
        piece->newPath = nullptr;
        piece->oldPath = nullptr;
        piece->path = line;
        piece->t = side > 0 ? 0.02f : 0.98f;
        s.Frames(2);
        if (piece->path.Get() != line || piece->isFalling) return -1;
    }
    bool defeat = false;
    piece->OnDefeat.Add([&] { defeat = true; });
    // An elf inside the piece, out of the way, under the player's control.
    ElvesControl* elf = elves.front();
    elf->curClothes = piece;
    piece->isPossessed = true;
    for (ElvesControl* e : elves) e->gameObject().SetActive(false);
    GameMainData::Instance().SetCurControlElves(elf);
    // Held until the piece falls; the player who sees it fall lets go (held on, it may fly
    // over the mud, which is no way to play).
    std::optional<float>& stick = engine::Runtime::Get().GetService<engine::JoystickHold>().value;
    stick = static_cast<float>(side);
    const int threshold = piece->checkPointsThreshold;
    int frame = 0, litSince = -1, fellAt = -1;
    bool wasLit = piece->LegacyNum >= threshold, wasFalling = piece->isFalling;
    const bool litAtStart = wasLit;
    for (; frame < 8 * 60 && !defeat; ++frame) {
        s.Frames(1);
        const bool lit = piece->LegacyNum >= threshold;
        if (lit && !wasLit) litSince = frame;
        if (piece->isFalling && !wasFalling) {
            fellAt = frame;
            stick.reset();
        }
        if (!piece->isFalling && wasFalling) {  // caught by a line again: pushed on
            fellAt = -1;
            stick = static_cast<float>(side);
        }
        wasLit = lit;
        wasFalling = piece->isFalling;
        if (piece->isFalling && piece->IsResting()) break;
    }
    stick.reset();
    if (defeat && fellAt < 0) fellAt = frame;  // touched the mud while still on its line
    if (litAtStart || !defeat || litSince < 0 || litSince > fellAt) return -1;
    return static_cast<float>(fellAt - litSince) * Session::kFrame;
}

// ---------------------------------------------------------------- reach and light

// The height of `line` at x, if x lies within it.
bool HeightAt(const Line& line, float x, float& y) {
    if (x < line.x0 || x > line.x1) return false;
    float best = 1e9f;
    for (const Vector2& q : line.samples)
        if (std::fabs(q.x - x) < best) {
            best = std::fabs(q.x - x);
            y = q.y;
        }
    return true;
}

// A clothing jump from `from` takes a piece up to `to`: somewhere over both, the lift
// brings the hanging point into the higher line's trigger.
bool JumpReaches(const Level& level, const Line& from, const Line& to) {
    if (!level.jumper || &from == &to) return false;
    for (const Vector2& q : from.samples) {
        float y = 0;
        if (!HeightAt(to, q.x, y) || y <= q.y + 0.3f) continue;
        if (q.x < to.trigger.x || q.x > to.trigger.xMax()) continue;
        if (to.trigger.y - q.y <= level.jumpReach - kJumpMargin) return true;
    }
    return false;
}

int LitAt(const Level& level, const Piece& piece, Vector2 hang,
          const std::vector<SunBehavior*>& suns) {
    const Vector2 pos{hang.x, hang.y - piece.height};
    int lit = 0, own = 0;
    const Vector2 ownCentre{pos.x + level.ownSunOffset.x, level.standY + level.ownSunOffset.y};
    for (const Vector2& off : piece.pointOffsets) {
        const Vector2 p = pos + off;
        for (SunBehavior* sun : suns)
            if (sun->OverlapPoint(p)) ++lit;
        if (level.sunElf && level.sunElfCharges &&
            (p - ownCentre).SqrMagnitude() <= level.ownSunRadius * level.ownSunRadius)
            ++own;
    }
    return lit + own;
}

}  // namespace

void CheckScene(const std::string& scene, const Data::LevelDefine* row, Report& report) {
    Level level;
    std::vector<std::string> hudFaults;
    {
        Session s(scene);
        if (!s.ok()) {
            report.SceneFault(scene, "cannot be played: " + s.error());
            return;
        }
        if (row) {
            auto* title = Component<engine::Text>("HUD/TitlePlate/Title");
            if (!title || title->text.find(row->Name) == std::string::npos)
                report.Fault(
                    scene, "HUD/TitlePlate/Title", "text",
                    "does not show the level's name in the level table, \"" + row->Name + "\"");
        }
        CheckParts(scene, report);
        CheckGuides(scene, row, report);
        ReadLines(scene, level, report);
        ReadPieces(scene, level, report);
        ReadElves(scene, level, report);
        const std::vector<SunBehavior*> suns = FixedSuns();

        // The sun-carrying elf must find sunlight where it stands.
        if (level.sunElf) {
            for (float x = -9.6f; x <= 9.6f && !level.sunElfCharges; x += 0.05f)
                for (SunBehavior* sun : suns)
                    if (sun->OverlapPoint({x, level.standY})) level.sunElfCharges = true;
            if (!level.sunElfCharges)
                report.Fault(scene, level.sunElfPath, "curSunSave",
                             "no sun lights the ground where it stands, so it can never charge");
        }

        // An elf can stand under each piece: the ground (or a ledge) under its trigger.
        for (const Piece& piece : level.pieces) {
            const Vector2 below{piece.trigger.x + piece.trigger.width / 2, piece.trigger.y};
            engine::RaycastHit2D hit =
                engine::Physics2D::Raycast(below, {0, -1}, 30.f, static_cast<int>(kGroundMask));
            const float ground = hit ? hit.point.y : -1e9f;
            const float groundTop = level.standY - kElfHeight / 2;
            const bool reach = ground + kElfHeight >= piece.trigger.y;
            const bool ledge = ground > groundTop + 0.3f;
            if (!reach)
                report.Fault(scene, piece.path, "position",
                             "no elf standing below can reach it to enter it");
            else if (ledge && (!level.jumper || 2 * level.jumpReach < ground - groundTop + 0.3f))
                report.Fault(scene, piece.path, "position",
                             "it is reached only from a ledge no elf of the level can climb");
        }

        // Light: the best place along every line the piece can reach (lines found below).
        // (Computed after the end trials; the suns stay as this session has them.)
        // Nothing needed under the HUD at the start. (Drying bars need no check: the game
        // lays them out clear of each other and on the screen.)
        engine::Camera* cam = engine::Camera::main();
        std::vector<std::pair<std::string, Rect>> hud;
        if (engine::GameObject* h = engine::GameObject::Find("HUD"))
            for (engine::Image* img : h->GetComponentsInChildren<engine::Image>(true)) {
                // The HUD's controls (buttons, portraits, the joystick) and its title.
                engine::GameObject& g = img->gameObject();
                const bool control =
                    g.GetComponent<engine::Button>() || g.GetComponent<engine::FixedJoystick>();
                if (!control && g.name != "TitlePlate") continue;
                auto* rt = dynamic_cast<engine::RectTransform*>(&g.transform());
                if (!rt) continue;
                Vector3 c[4];
                rt->GetWorldCorners(c);
                hud.push_back({g.Path(), Rect{c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y}});
            }
        // Where the camera frames the level: the part of the screen the HUD leaves clear.
        if (engine::GameObject* h = engine::GameObject::Find("HUD"))
            if (auto* area = h->GetComponent<UI::PlayArea>()) {
                const CameraControl* control = CameraControl::Instance();
                const Rect r = area->ClearRect(control ? control->viewAspect : 0);
                char buf[160];
                std::snprintf(buf, sizeof buf,
                              "play area at %dx%d: x %.0f..%.0f, y %.0f..%.0f (clear of the HUD; "
                              "the level is framed there)",
                              engine::Screen::width(), engine::Screen::height(), r.x, r.xMax(), r.y,
                              r.yMax());
                report.Note(scene, buf);
            }
        auto screenRect = [&](Rect w) {
            const Vector3 a = cam->WorldToScreenPoint({w.x, w.y, 0});
            const Vector3 b = cam->WorldToScreenPoint({w.xMax(), w.yMax(), 0});
            return Rect{a.x, a.y, b.x - a.x, b.y - a.y};
        };
        auto underHud = [&](const std::string& path, Rect world) {
            if (!cam) return;
            const Rect r = screenRect(world);
            for (const auto& [element, box] : hud)
                if (Overlap(r, box, 2)) {
                    report.Fault(scene, path, "position",
                                 "lies under the HUD's '" + element + "' at the level's start");
                    return;
                }
        };
        for (const Piece& piece : level.pieces)
            if (auto* c = Component<ClothesControl>(piece.path); c && c->clothes) {
                const engine::Bounds b = c->clothes->bounds();
                underHud(piece.path, {b.min().x, b.min().y, b.size.x, b.size.y});
            }
        for (SunBehavior* sun : suns)
            for (engine::SpriteRenderer* r :
                 sun->gameObject().GetComponentsInChildren<engine::SpriteRenderer>())
                if (r->gameObject().name == "Disc") {
                    const engine::Bounds b = r->bounds();
                    underHud(sun->gameObject().Path(), {b.min().x, b.min().y, b.size.x, b.size.y});
                }
        for (ElvesControl* e : engine::FindObjectsOfType<ElvesControl>())
            if (auto* col = e->gameObject().GetComponent<engine::Collider2D>())
                underHud(e->gameObject().Path(), col->bounds());
        for (engine::Collider2D* c : engine::FindObjectsOfType<engine::Collider2D>())
            if (c->gameObject().CompareTag("DefeatArea") && cam) {
                const Rect r = screenRect(c->bounds());
                if (r.xMax() < 0 || r.x > 1920 || r.yMax() < 0 || r.y > 1080) continue;
                underHud(c->gameObject().Path(), c->bounds());
            }
    }

    // Every line end leads somewhere: another line, or mud.
    std::map<std::string, std::set<std::string>> leadsTo;  // line -> lines its ends reach
    // Each piece of the level is tried: a wide one may touch a line a narrow one misses.
    for (const Line& line : level.lines)
        for (int end = 0; end < 2; ++end) {
            bool noted = false;  // one landing note per end
            for (const Piece& piece : level.pieces) {
                Vector2 rest;
                const std::string to = PushOffEnd(scene, piece, line, end, false, rest);
                if (to.empty()) {
                    report.Fault(scene, line.path, "controlPoints",
                                 std::string(end ? "last" : "first") + " end " + At(line.end[end]) +
                                     ": " + piece.path + " pushed off it comes to rest at " +
                                     At(rest) + ", on no line and in no mud");
                    break;  // one line per end
                }
                if (to != "mud") leadsTo[line.path].insert(to);
                // Pushed on as it falls (steering in the air is the rule), where it
                // lands: for the designer sizing the puddle, not a fault.
                if (to == "mud" && !noted &&
                    PushOffEnd(scene, piece, line, end, true, rest).empty() && (noted = true))
                    report.Note(scene, line.path + " " + (end ? "last" : "first") + " end " +
                                           At(line.end[end]) + ": " + piece.path +
                                           " pushed off it with the stick held flies over the "
                                           "mud to " +
                                           At(rest) + " (not a fault)");
            }
        }

    // Lines a level has but no piece can get to.
    std::set<std::string> start;
    for (const Piece& p : level.pieces) start.insert(p.line);
    auto reachable = [&](const std::string& from) {
        std::set<std::string> seen{from};
        std::vector<std::string> todo{from};
        while (!todo.empty()) {
            const std::string at = todo.back();
            todo.pop_back();
            std::set<std::string> next = leadsTo[at];
            const Line* a = FindLine(level, at);
            for (const Line& l : level.lines)
                if (a && JumpReaches(level, *a, l)) next.insert(l.path);
            for (const std::string& n : next)
                if (seen.insert(n).second) todo.push_back(n);
        }
        return seen;
    };
    std::set<std::string> anyReach;
    for (const std::string& s : start)
        for (const std::string& l : reachable(s)) anyReach.insert(l);
    for (const Line& l : level.lines)
        if (!anyReach.count(l.path))
            report.Fault(scene, l.path, "controlPoints",
                         "no piece can get onto this line (no line's end leads here" +
                             std::string(level.jumper ? ", and it is out of the jump's reach of " +
                                                            Num(level.jumpReach) + ")"
                                                      : ", and no elf of the level can jump)"));

    // Time to stop in the light at full stick, each way, before the piece drops into mud:
    // from where it starts, and along every other line it can get onto.
    for (const Piece& piece : level.pieces)
        for (const std::string& l : reachable(piece.line))
            for (int side : {-1, 1}) {
                const Line* from = l == piece.line ? nullptr : FindLine(level, l);
                if (l != piece.line && !from) continue;
                const float seconds = SecondsToStopInTheLight(scene, piece, side, from);
                if (seconds >= 0 && seconds < kSecondsToStop)
                    report.Fault(scene, piece.path, "position",
                                 (from ? "on " + l + ", " : std::string()) + "pushed " +
                                     (side < 0 ? "left" : "right") +
                                     " at full stick it is in the light only " + Num(seconds) +
                                     " s before it is lost in the mud (a player needs " +
                                     Num(kSecondsToStop) + " s to let go)");
            }

    // Light enough somewhere each piece can reach.
    Session s(scene);
    if (!s.ok()) return;
    const std::vector<SunBehavior*> suns = FixedSuns();
    for (const Piece& piece : level.pieces) {
        int best = 0;
        for (const std::string& l : reachable(piece.line))
            if (const Line* line = FindLine(level, l))
                for (const Vector2& hang : line->samples)
                    best = std::max(best, LitAt(level, piece, hang, suns));
        if (best < piece.litNeeded)
            report.Fault(scene, piece.path, "checkPoints",
                         "at most " + std::to_string(best) +
                             " check points are lit anywhere it can reach (it needs " +
                             std::to_string(piece.litNeeded) + ")");
    }
}

}  // namespace levelcheck
