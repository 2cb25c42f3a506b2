#pragma once

#include <string>

#include "engine/globals.h"
#include "engine/memo/memo_view.h"
#include "engine/prepared/prepared_pages.h"
#include "engine/stream_helpers.h"

namespace vl_test {

// Appends a text object to the page's stream as the band engine would have written it.
inline void AppendPreparedText(vl::PreparedPageRec &page, const std::string &name, int left, int top,
                               int width, int height, const std::string &text, const std::string &tag = {}) {
    vl::TvlMemoView view;
    view.Name = name;
    view.SetBounds(left, top, width, height);
    view.Tag = tag;
    view.RecordMode = vl::rmPrepared;
    view.EvaluatedLines.Add(text);
    page.Objects.Seek(0, rtl::SeekOrigin::End);
    vl::WriteByte(page.Objects, view.TypeCode);
    view.SaveToStream(page.Objects);
}

}  // namespace vl_test
