#pragma once

namespace core {

// A calendar date. A date that was never set holds 0, 0, 0; readers treat Day 0 as unset.
class DateEntry {
public:
    int Day = 0;
    int Month = 0;
    int Year = 0;

    DateEntry() = default;
    DateEntry(int day, int month, int year) : Day(day), Month(month), Year(year) {}
    DateEntry Clone() const { return DateEntry(Day, Month, Year); }
    bool IsSet() const { return Day != 0; }
    bool operator==(const DateEntry&) const = default;
};

// A colour that can be saved, channels 0 to 1.
class ColorData {
public:
    float R = 0.0f;
    float G = 0.0f;
    float B = 0.0f;
    float A = 0.0f;

    ColorData() = default;
    ColorData(float r, float g, float b, float a) : R(r), G(g), B(b), A(a) {}
    bool operator==(const ColorData&) const = default;
};

}  // namespace core
