#pragma once

#include <QIcon>
#include <QImage>

// The pictures of the dictionary dialog and the field tools, drawn in code (16 x 16 on a
// transparent ground), one for each kind of tree node.
namespace vl {

enum TvlDictImage {
    diRoot = 0,  // the field-alias root, also the "[None]" placeholder under a dataset
    diDataset = 1,
    diField = 2,
    diNoExpand = 3,
    diExcludedField = 4,
    diCategory = 5,
    diVariable = 6,
    diBandSource = 7,
    diSystem = 8,  // the system values in the value lists
    diBandRoot = 9,
};

QImage DictGlyph(int image);
QIcon DictIcon(int image);

}  // namespace vl
