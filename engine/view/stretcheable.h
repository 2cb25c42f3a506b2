#pragma once

#include "engine/view/view.h"

// The base of objects whose height a band can grow to their content and split over pages:
// the text object and the line.
namespace vl {

class TvlStretcheable : public TvlView {
public:
    TvlStretcheable *AsStretcheable() override { return this; }
    rtl::Variant CallMethod(const std::string &name, const rtl::Variant &p1, const rtl::Variant &p2,
                            const rtl::Variant &p3) override;

    // The height, in layout units, that the content needs.
    virtual int ContentHeight() = 0;
    // The smallest height that still shows the first unit of content (a split that leaves
    // less room moves the object on).
    virtual int FirstLineHeight() = 0;
    // The height left unused at the bottom when the content is cut into units.
    virtual int LeftoverHeight() = 0;

    // 0 written in one piece; 1 height just measured; 2 writing the first part of a split.
    uint8_t OutputStage = 0;
};

}  // namespace vl
