#pragma once
// The three elf kinds, drawn from parts in "figure space": pixels at 100 per world unit,
// origin between the feet, y pointing down (so the figure stands at negative y). The
// same drawing serves the rig parts, the whole figure, the portraits and the logo.

#include "Painter.h"

namespace artgen {

enum class ElfKind { Fei, Feng, Cheng };
enum class ElfPart { LegL, LegR, Body, ArmL, ArmR, Head, Hat, EyeOpen, EyeClosed };
enum class ElfFace { Open, Closed, Happy };

const char* elfKindName(ElfKind k);
const char* elfPartName(ElfPart p);

/// Where a part sits in figure space: its joint (the sprite's pivot) and its extent.
struct ElfPartPlace {
    V2 pivot;
    Box box;
};
ElfPartPlace elfPartPlace(ElfPart part);
/// Eye centres in figure space (screen-left eye first).
V2 elfEyePosition(int side);

/// Draws one part where it belongs in figure space.
void drawElfPart(Painter& p, ElfKind kind, ElfPart part);
/// Draws the whole elf (legs, body, arms, head, eyes or face, hat).
void drawElf(Painter& p, ElfKind kind, ElfFace face = ElfFace::Open);
/// The kind's main colour (tunic), for backgrounds and frames.
Rgba elfColor(ElfKind kind);

}  // namespace artgen
