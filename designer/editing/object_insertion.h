#pragma once

// What a new object on the page takes before the user gives it a size.
namespace vl {

// The drag of a DB field from the DB fields window onto the page carries the field's name as
// UTF-8 under this type.
inline constexpr char kFieldMimeType[] = "application/x-vl-db-field";

// The default size of a new text object: 96 x 20, or 108 x 18 on grid 18; fonts of 12 to 16
// points need a height of 20 or 24.
void DefaultObjectSize(int gridStep, int fontSize, int &width, int &height);

}  // namespace vl
