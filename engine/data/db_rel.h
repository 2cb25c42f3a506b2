#pragma once

#include "platform/data/dataset.h"
#include "platform/string_list.h"

// Thin wrappers over the platform's dataset and field operations, so the engine reaches
// data access through one place.
namespace vl {

// True for fields of the blob kinds (blob, memo, graphic, formatted memo, the OLE kinds and
// typed binary); false for a null field.
bool IsBlobField(const rtl::TField *field);

// The field's bytes into the stream at its position; the stream is rewound to 0 for reading.
void AssignBlobTo(const rtl::TField &field, rtl::TStream &target);
// The field's text as the list's lines.
void AssignBlobTo(const rtl::TField &field, rtl::TStringList &target);

// The dataset's field names into the list (cleared first); any error leaves what was read.
void GetDataSetFieldNames(rtl::TDataSet &dataSet, rtl::TStringList &list);

rtl::TBookmark GetDataSetBookmark(rtl::TDataSet &dataSet);
void GotoDataSetBookmark(rtl::TDataSet &dataSet, const rtl::TBookmark &bookmark);
void FreeDataSetBookmark(rtl::TDataSet &dataSet, rtl::TBookmark &bookmark);
bool SameDataSetBookmark(rtl::TDataSet &dataSet, const rtl::TBookmark &a, const rtl::TBookmark &b);

}  // namespace vl
