#pragma once
// The two shapes of the tutorial mask's hole.

enum class GuideType { Rect = 0, Circle = 1 };
