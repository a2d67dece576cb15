/*
 * Turns member pointers into type-erased readers, writers and callers, so JSON data can fill, dump
 * and drive components without knowing their classes. A TypeBuilder collects them in a TypeInfo,
 * and the static constant made by ENGINE_REFLECT hands that to the TypeRegistry during static
 * initialization. The stored lambdas pick a FieldTraits specialization by the member's type, at
 * compile time; lists call the traits of their element type. A ReadContext travels along with a
 * read, carrying the place for error messages, the fixups for references and the queue of assets
 * to load. The readers rely on ReadContext::Fail not returning: the lines after a failed check use
 * the value as if it had passed.
 */
#pragma once
// Registering component types with the reflection table. Include this only in .cpp files
// (it brings in the JSON library):
//
//   ENGINE_REFLECT(SunBehavior) {
//       type.Base<engine::Component>()
//           .Field("lightArea", &SunBehavior::lightArea)
//           .State("isLit", &SunBehavior::isLit)          // runtime state, dumped
//           .Method("TurnOn", &SunBehavior::TurnOn);
//   }
//
// Field types understood: bool, int, float, double, std::string, enums (as int, or by
// name with ENGINE_ENUM_NAMES), Vector2/3/4, Color, Rect, std::vector of these, Ref<GameObject>,
// Ref<AnyComponent> (object paths, "Path#N" for the Nth component of that type),
// std::shared_ptr<AnyAsset> (resource paths) and Event<...> (bound calls).

#include <array>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "Engine/Core/Asset.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Data/JsonRead.h"
#include "Engine/Data/PendingAssets.h"
#include "Engine/Data/ReadContext.h"
#include "Engine/Data/Resources.h"

namespace engine {

using json = nlohmann::json;

// ---------------------------------------------------------------- enum names

template <class E>
struct EnumNames {
    // Default for enums without a name list: they are read and written as plain ints.
    static constexpr bool defined = false;
};

// A name's position is its enum value, so the list must follow an enum that counts up from 0
// without gaps: with names "Off", "On", the value 1 is written as "On". It specializes a template
// of namespace engine, so use it at global scope.
#define ENGINE_ENUM_NAMES(E, ...)                          \
    template <>                                            \
    struct engine::EnumNames<E> {                          \
        static constexpr bool defined = true;              \
        static constexpr std::array names = {__VA_ARGS__}; \
    }

// ---------------------------------------------------------------- field traits

template <class T, class = void>
struct FieldTraits;

// Takes true and false only; 0 and 1 are refused although bool counts as an integral type in C++.
template <>
struct FieldTraits<bool> {
    static void Read(const json& j, bool& v, ReadContext& ctx) {
        if (!j.is_boolean()) ctx.Fail("expected true or false");
        v = j.get<bool>();
    }
    static json Write(const bool& v) { return v; }
};

// Every integer type except bool. ReadInt is told the target type T, so the check can fit the
// width of the field.
template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static void Read(const json& j, T& v, ReadContext& ctx) { v = ReadInt<T>(j, ctx); }
    static json Write(const T& v) { return v; }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static void Read(const json& j, T& v, ReadContext& ctx) {
        // The branch is chosen at compile time: float goes through ReadFloat, while double keeps
        // its full precision through JsonNumber.
        if constexpr (std::is_same_v<T, float>) {
            v = ReadFloat(j, ctx);
        } else {
            auto d = JsonNumber(j);
            if (!d) ctx.Fail("expected a finite number");
            v = static_cast<T>(*d);
        }
    }
    static json Write(const T& v) { return v; }
};

template <>
struct FieldTraits<std::string> {
    static void Read(const json& j, std::string& v, ReadContext& ctx) {
        if (!j.is_string()) ctx.Fail("expected text");
        v = j.get<std::string>();
    }
    static json Write(const std::string& v) { return v; }
};

// Numbers are accepted for every enum, names only where ENGINE_ENUM_NAMES was used. Data written
// with names therefore still reads after the names are added to an enum that was once saved as
// numbers.
template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void Read(const json& j, E& v, ReadContext& ctx) {
        if (j.is_number()) {
            // By number: a value the type names, or (for types without names) any int.
            int n = ReadInt<int>(j, ctx);
            if constexpr (EnumNames<E>::defined) {
                // The sign is tested before the cast to size_t. With three names, 0 to 2 pass,
                // while 3 and -1 fail.
                if (n < 0 || static_cast<size_t>(n) >= EnumNames<E>::names.size())
                    ctx.Fail("unknown value " + std::to_string(n) + " (0 to " +
                             std::to_string(EnumNames<E>::names.size() - 1) + ")");
            }
            v = static_cast<E>(n);
            return;
        }
        if constexpr (EnumNames<E>::defined) {
            if (j.is_string()) {
                const auto& names = EnumNames<E>::names;
                for (size_t i = 0; i < names.size(); ++i)
                    if (j.get<std::string>() == names[i]) {
                        v = static_cast<E>(i);
                        return;
                    }
                ctx.Fail("unknown value \"" + j.get<std::string>() + "\"");
            }
        }
        // Reached by text for an enum without names, and by null, booleans, lists and objects.
        ctx.Fail("expected an enumeration value");
    }
    static json Write(const E& v) {
        if constexpr (EnumNames<E>::defined) {
            // A negative value becomes a huge size_t here, so it fails the bound test and is
            // written as an int like any other value without a name.
            size_t i = static_cast<size_t>(v);
            if (i < EnumNames<E>::names.size()) return EnumNames<E>::names[i];
        }
        return static_cast<int>(v);
    }
};

namespace detail {
// Fills `out` with between minN and n numbers. Entries the array does not give are left untouched,
// so callers set their defaults first. `out` must have room for n floats; the size check comes
// before the loop and keeps the writes inside it.
inline void ReadFloats(const json& j, float* out, size_t n, size_t minN, ReadContext& ctx) {
    if (!j.is_array() || j.size() < minN || j.size() > n)
        ctx.Fail("expected an array of " + std::to_string(minN) + ".." + std::to_string(n) +
                 " numbers");
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) ctx.Fail("expected numbers");
        auto v = JsonFloat(j[i]);
        // A number can be valid JSON and still not fit a float, such as 1e39; it is reported with
        // its own text instead of becoming infinity.
        if (!v) ctx.Fail(j[i].dump() + " is out of range (" + RangeText(-3.4e38, 3.4e38) + ")");
        out[i] = *v;
    }
}
Color ParseColor(const json& j, ReadContext& ctx);
std::string ColorToHex(const Color& c);
}  // namespace detail

template <>
struct FieldTraits<Vector2> {
    static void Read(const json& j, Vector2& v, ReadContext& ctx) {
        float f[2] = {0, 0};
        detail::ReadFloats(j, f, 2, 2, ctx);
        v = {f[0], f[1]};
    }
    static json Write(const Vector2& v) { return json::array({v.x, v.y}); }
};

template <>
struct FieldTraits<Vector3> {
    static void Read(const json& j, Vector3& v, ReadContext& ctx) {
        float f[3] = {0, 0, 0};
        // Two numbers are enough: [1, 2] reads as (1, 2, 0), z keeping the zero set above. Writing
        // gives all three.
        detail::ReadFloats(j, f, 3, 2, ctx);
        v = {f[0], f[1], f[2]};
    }
    static json Write(const Vector3& v) { return json::array({v.x, v.y, v.z}); }
};

template <>
struct FieldTraits<Vector4> {
    static void Read(const json& j, Vector4& v, ReadContext& ctx) {
        float f[4] = {0, 0, 0, 0};
        // Unlike Vector3, all four numbers are required; there is no default for a missing one.
        detail::ReadFloats(j, f, 4, 4, ctx);
        v = {f[0], f[1], f[2], f[3]};
    }
    static json Write(const Vector4& v) { return json::array({v.x, v.y, v.z, v.w}); }
};

template <>
struct FieldTraits<Rect> {
    static void Read(const json& j, Rect& v, ReadContext& ctx) {
        float f[4] = {0, 0, 0, 0};
        detail::ReadFloats(j, f, 4, 4, ctx);
        // The order is x, y, width, height, the same as in Write, so a dumped rectangle reads back
        // unchanged.
        v = {f[0], f[1], f[2], f[3]};
    }
    static json Write(const Rect& v) { return json::array({v.x, v.y, v.width, v.height}); }
};

/// Colours: "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)] in 0..1.
template <>
struct FieldTraits<Color> {
    static void Read(const json& j, Color& v, ReadContext& ctx) { v = detail::ParseColor(j, ctx); }
    // Written as text whichever form it was read from, so a colour given as an array comes back as
    // a string.
    static json Write(const Color& v) { return detail::ColorToHex(v); }
};

// Reads and writes element by element through the traits of T, so lists of references or assets
// work like single ones. The list in the data replaces the old contents; nothing is merged.
template <class T>
struct FieldTraits<std::vector<T>> {
    static void Read(const json& j, std::vector<T>& v, ReadContext& ctx) {
        if (!j.is_array()) ctx.Fail("expected a list");
        v.clear();
        // Sized once before any element is read. Reference and asset readers keep the address of
        // v[i] for later, and growing the vector in the loop would move the elements away from
        // under them.
        v.resize(j.size());
        std::string field = ctx.field;
        for (size_t i = 0; i < j.size(); ++i) {
            // Errors name the element: the third entry of "lights" is reported as "lights[2]". The
            // plain name is put back after the loop so that nested lists and later fields do not
            // build on it.
            ctx.field = field + "[" + std::to_string(i) + "]";
            FieldTraits<T>::Read(j[i], v[i], ctx);
        }
        ctx.field = field;
    }
    static json Write(const std::vector<T>& v) {
        json out = json::array();
        for (const T& item : v) out.push_back(FieldTraits<T>::Write(item));
        return out;
    }
};

namespace detail {
/// Splits "Path#N" into the path and the component index N (0 when absent).
std::pair<std::string, int> SplitComponentPath(const std::string& s);
}  // namespace detail

// A reference is stored as text: the object's path, plus "#N" when it means a component that is
// not the first of its type on that object.
template <class T>
struct FieldTraits<Ref<T>> {
    // References resolve after the whole tree is built: the target may come later.
    static void Read(const json& j, Ref<T>& v, ReadContext& ctx) {
        if (j.is_null()) {
            // Null needs no lookup, so it is set at once instead of being deferred.
            v = nullptr;
            return;
        }
        if (!j.is_string()) ctx.Fail("expected an object path or null");
        std::string text = j.get<std::string>();
        ReadContext* c = &ctx;
        // Copied now, because ctx moves on to other fields before the fixup runs. The copies
        // rebuild the original place in `where`, so a bad path is blamed on the field that holds
        // it.
        std::string file = ctx.file, object = ctx.objectPath, field = ctx.field;
        Ref<T>* slot = &v;  // the component outlives this load call's fixups
        // The lambda copies its strings but keeps plain pointers to the context and the slot, so
        // both must still exist, at the same address, when the fixups run.
        ctx.Defer([=] {
            auto [path, index] = detail::SplitComponentPath(text);
            GameObject* target = c->ResolvePath(path);
            ReadContext where(file, object, field);
            if (!target) where.Fail("no object at path \"" + path + "\"");
            if constexpr (std::is_same_v<T, GameObject>) {
                *slot = target;
            } else {
                // The index counts components of type T on the target, from 0. "Door#1" means the
                // second one; with a single such component the load fails. For a GameObject
                // reference the index is not looked at.
                auto all = target->GetComponents<T>();
                if (index < 0 || static_cast<size_t>(index) >= all.size())
                    where.Fail("object \"" + path + "\" has no such component");
                *slot = all[index];
            }
        });
    }
    static json Write(const Ref<T>& v) {
        T* t = v.Get();
        if (!t) return nullptr;
        if constexpr (std::is_same_v<T, GameObject>) {
            return t->Path();
        } else {
            GameObject& g = t->gameObject();
            auto all = g.GetComponents<T>();
            std::string path = g.Path();
            // Starts at 1 because the first component needs no suffix: a bare path reads back as
            // index 0. Of three lamps on "Hall", they are written as "Hall", "Hall#1" and
            // "Hall#2". Reader and writer both count in GetComponents order, and must keep doing
            // so.
            for (size_t i = 1; i < all.size(); ++i)
                if (all[i] == t) return path + "#" + std::to_string(i);
            return path;
        }
    }
};

// Assets load in one of two ways. With a pending queue in the context, a job is added that fills
// the field later; without one, the asset is loaded on the spot.
template <class T>
struct FieldTraits<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<Asset, T>>> {
    static void Read(const json& j, std::shared_ptr<T>& v, ReadContext& ctx) {
        if (j.is_null()) {
            v = nullptr;
            return;
        }
        if (!j.is_string()) ctx.Fail("expected a resource path or null");
        std::string path = j.get<std::string>();
        // A missing asset is reported but does not stop the load: the game shows a gap.
        if (ctx.pendingAssets) {
            // The message is built now, while the context still points at this field; by the time
            // the job runs it would describe another one.
            std::string missing = ctx.Describe("missing resource \"" + path + "\"");
            // `v` is a member of a component on the heap: it stays put until the load.
            ctx.pendingAssets->Add(
                [&v, path = std::move(path), missing = std::move(missing)](bool cachedOnly) {
                    // The result tells whether the job is done. In a cached-only pass, an asset
                    // not in the cache gives false and leaves the field null for a later full
                    // pass. A full pass returns true even when the asset is missing, so it is not
                    // tried again and again.
                    if (cachedOnly) return (v = Resources::Cached<T>(path)) != nullptr;
                    v = Resources::Load<T>(path);
                    if (!v) Log::Error(missing);
                    return true;
                });
            return;
        }
        v = Resources::Load<T>(path);
        if (!v) Log::Error(ctx.Describe("missing resource \"" + path + "\""));
    }
    static json Write(const std::shared_ptr<T>& v) {
        if (!v) return nullptr;
        // Uses the path that Resources stored on loading, so the asset can be found again from the
        // dumped data.
        return v->resourcePath;
    }
};

namespace detail {
// The calls are kept in one form whatever the event's argument types, so these two serve every
// Event<...> and need no template.
void ReadBoundCalls(const json& j, std::vector<BoundCall>& calls, ReadContext& ctx);
json WriteBoundCalls(const std::vector<BoundCall>& calls);
}  // namespace detail

template <class... A>
struct FieldTraits<Event<A...>> {
    static void Read(const json& j, Event<A...>& v, ReadContext& ctx) {
        detail::ReadBoundCalls(j, v.calls, ctx);
    }
    static json Write(const Event<A...>& v) { return detail::WriteBoundCalls(v.calls); }
};

// ---------------------------------------------------------------- method arguments

namespace detail {
// Turns the stored argument of a call by name into the parameter type of the method. The
// specializations match the four kinds that KindFor accepts; a new kind needs an entry in both.
template <class A>
A ValueAs(const Value& v);
template <>
bool ValueAs<bool>(const Value& v);
template <>
int ValueAs<int>(const Value& v);
template <>
float ValueAs<float>(const Value& v);
template <>
std::string ValueAs<std::string>(const Value& v);

// Drops references and const first, so a `const std::string&` parameter counts as String. The
// failing assert depends on D, so it fires only for a method that really uses an unsupported type.
template <class A>
constexpr ValueKind KindFor() {
    using D = std::decay_t<A>;
    if constexpr (std::is_same_v<D, bool>)
        return ValueKind::Bool;
    else if constexpr (std::is_same_v<D, int>)
        return ValueKind::Int;
    else if constexpr (std::is_same_v<D, float>)
        return ValueKind::Float;
    else if constexpr (std::is_same_v<D, std::string>)
        return ValueKind::String;
    else
        static_assert(sizeof(D) == 0, "call-by-name arguments are bool, int, float or string");
}
}  // namespace detail

// ---------------------------------------------------------------- builder

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(const char* name) {
        info_.name = name;
        info_.type = std::type_index(typeid(T));
        // Abstract types, and types without a default constructor, get no create function. They
        // can still be registered, so that derived types can name them as their base.
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            info_.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    }

    /// Fields and methods of `B` (registered on its own) apply to T as well.
    template <class B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>);
        // Component itself is not recorded as a base, so for a type directly below it baseType
        // keeps its initial value.
        if constexpr (!std::is_same_v<B, Component>) info_.baseType = std::type_index(typeid(B));
        return *this;
    }

    /// A designer setting, read from and written to data files.
    template <class C, class M>
    TypeBuilder& Field(const char* name, M C::*member) {
        return AddField<C, M>(name, member, false);
    }
    /// Runtime state: dumped, accepted in data, not written back when saving data.
    template <class C, class M>
    TypeBuilder& State(const char* name, M C::*member) {
        return AddField<C, M>(name, member, true);
    }
    /// A value reached through a getter and a setter (the setter runs its side effects).
    template <class V>
    TypeBuilder& Property(const char* name, V (T::*get)() const, void (T::*set)(V)) {
        // The data never writes into the component directly: it goes into a local that starts with
        // the getter's current value, and the setter is called once reading has succeeded.
        FieldInfo f;
        f.name = name;
        f.read = [get, set](Component& c, const json& j, ReadContext& ctx) {
            std::decay_t<V> v = (static_cast<T&>(c).*get)();
            // Read into a local and handed to the setter now: its assets cannot wait.
            PendingAssets* pending = std::exchange(ctx.pendingAssets, nullptr);
            FieldTraits<std::decay_t<V>>::Read(j, v, ctx);
            ctx.pendingAssets = pending;
            (static_cast<T&>(c).*set)(v);
        };
        // The name is copied into a std::string, so the writer does not depend on the lifetime of
        // the caller's pointer.
        f.write = [name = std::string(name), get](const Component& c, json& out) {
            out[name] = FieldTraits<std::decay_t<V>>::Write((static_cast<const T&>(c).*get)());
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    /// A public operation without argument, callable by name and from bound calls.
    template <class C, class R>
    TypeBuilder& Method(const char* name, R (C::*fn)()) {
        MethodInfo m;
        m.name = name;
        m.argument = ValueKind::None;
        // A result of the method, if any, is dropped, and the Value argument is ignored.
        m.call = [fn](Component& c, const Value&) { (static_cast<T&>(c).*fn)(); };
        info_.methods.push_back(std::move(m));
        return *this;
    }
    /// A public operation with one bool, int, float or string argument.
    template <class C, class R, class A>
    TypeBuilder& Method(const char* name, R (C::*fn)(A)) {
        MethodInfo m;
        m.name = name;
        // The kind is stored beside the call, so the argument type is known without calling the
        // method. An unsupported parameter type stops the build here.
        m.argument = detail::KindFor<A>();
        m.call = [fn](Component& c, const Value& v) {
            (static_cast<T&>(c).*fn)(detail::ValueAs<std::decay_t<A>>(v));
        };
        info_.methods.push_back(std::move(m));
        return *this;
    }

    // Moves the collected info out, so this must be the last call on a builder.
    void Register() { TypeRegistry::Get().Register(std::move(info_)); }

private:
    // Shared by Field and State, which differ only in the flag. C may be a base of T, which lets T
    // register an inherited member.
    template <class C, class M>
    TypeBuilder& AddField(const char* name, M C::*member, bool state) {
        static_assert(std::is_base_of_v<C, T>);
        FieldInfo f;
        f.name = name;
        f.state = state;
        f.read = [member](Component& c, const json& j, ReadContext& ctx) {
            // The cast is not checked at run time: `c` must really be a T or derive from it. The
            // reader works on the member in place, so deferred references and queued assets can
            // fill it later.
            FieldTraits<M>::Read(j, static_cast<T&>(c).*member, ctx);
        };
        f.write = [name = std::string(name), member](const Component& c, json& out) {
            out[name] = FieldTraits<M>::Write(static_cast<const T&>(c).*member);
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    TypeInfo info_;
};

}  // namespace engine

/// Registers component type T (an unqualified class name in the current namespace).
#define ENGINE_REFLECT(T)                                          \
    static void EngineReflect_##T(::engine::TypeBuilder<T>& type); \
    [[maybe_unused]] static const bool engineReflected_##T = [] {  \
        ::engine::TypeBuilder<T> builder(#T);                      \
        EngineReflect_##T(builder);                                \
        builder.Register();                                        \
        return true;                                               \
    }();                                                           \
    static void EngineReflect_##T([[maybe_unused]] ::engine::TypeBuilder<T>& type)
