#pragma once

namespace QuorAudio
{

/** The place of one note of a sample set in its note layout. After loading, x and width are
    fractions of the row's width and y and height fractions of the total height, so the cells
    of a set fill a unit square. */
struct NoteLayoutCell
{
    int column = 0;         ///< index of the cell within its row
    int row = 0;
    float y = 0.0f;         ///< top
    float height = 1.0f;
    float x = 0.0f;         ///< left
    float width = 1.0f;
    float repeat = 1.0f;    ///< the repeat factor of the row
};

} // namespace QuorAudio
