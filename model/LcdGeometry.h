#pragma once
// Where the dots stand in the two LCD pictures. Rectangles are left, top, right, bottom,
// with the right and bottom edges excluded.

struct LcdRect {
    int left, top, right, bottom;
};

// The editor's preview: three slots (lead, edited, follow) of 2 x 2 pixel dots.
constexpr LcdRect kPreviewBackground{10, 9, 44, 31};  // the three slots and their gaps
constexpr LcdRect PreviewDot(int slot, int row, int bit) {
    const int left = 12 * slot + 18 - 2 * bit, top = 2 * row + 9;
    return {left, top, left + 2, top + 2};
}

// The Load Character picture: one character of 4 x 4 pixel dots, rows 0 to 9.
constexpr LcdRect kLoadCharGlyphArea{13, 15, 33, 55};
constexpr LcdRect LoadCharDot(int row, int bit) {
    const int left = 29 - 4 * bit, top = 4 * row + 15;
    return {left, top, left + 4, top + 4};
}
