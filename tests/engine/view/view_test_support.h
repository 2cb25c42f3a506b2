/*
 * Test doubles for the view tests. TestView is a concrete view with a settable class name that
 * records the last property set. FakePage, FakeBand and FakeDesigner answer the engine's queries
 * from plain public fields. Pointers from AsPage and AsBand are read back through ViewLinks.PageOf
 * and BandOf, which ViewGlobalsGuard installs, so a guard must be alive while they are used. Bytes
 * builds little-endian records by hand, and StreamBytes and LoadBytes move whole memory streams to
 * and from byte vectors.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/designer_interface.h"
#include "engine/globals.h"
#include "engine/report/pages.h"
#include "engine/report/report.h"
#include "engine/view/view.h"
#include "engine/view/view_links.h"
#include "platform/graphics/canvas.h"
#include "platform/stream.h"

// A concrete view, a page and a band standing in for the classes built on the views, and a
// fixture that puts the engine's globals back after every test.
namespace vl_test {

class TestView : public vl::TvlView {
public:
    std::string ClassName() const override { return className; }
    // Prepares the canvas, takes the device box once, then paints the background before the frame,
    // so the frame lies on top.
    void Draw(rtl::TCanvas &canvas) override {
        PrepareDraw(&canvas);
        const vl::TvlDeviceBox box = DeviceBox();
        PaintBackground(box);
        PaintFrame(box);
    }
    void SetProperty(const std::string &name, const rtl::Variant &value) override {
        // Records the name before delegating, so tests can see that a call went through this
        // virtual setter.
        lastSetName = name;
        vl::TvlView::SetProperty(name, value);
    }

    std::string className = "TvlTestView";
    std::string lastSetName;
};

class FakePage : public vl::TvlViewPage {
public:
    int ViewCount() const override { return static_cast<int>(views.size()); }
    vl::TvlView *ViewAt(int index) const override { return views.at(index); }
    int PrintLeftUnits() const override { return printLeft; }
    int PrintRightUnits() const override { return printRight; }
    // Matches views by address, not by value.
    bool IsOutsideBands(const vl::TvlView &view) const override {
        for (const vl::TvlView *v : outsideBands)
            if (v == &view) return true;
        return false;
    }
    // The result is meant only for ViewLinks.PageOf, which casts it back to FakePage.
    vl::TvlPage *AsPage() { return reinterpret_cast<vl::TvlPage *>(this); }

    std::vector<vl::TvlView *> views;
    std::vector<const vl::TvlView *> outsideBands;
    int printLeft = 20;
    int printRight = 700;
};

class FakeBand : public vl::TvlViewBand {
public:
    int TopUnits() const override { return top; }
    int CurrentHeightUnits() const override { return height; }
    int WidthUnits() const override { return width; }
    int BandType() const override { return type; }
    uint16_t BandFlags() const override { return flags; }
    vl::TvlBand *AsBand() { return reinterpret_cast<vl::TvlBand *>(this); }

    int top = 0;
    int height = 0;
    int width = 0;
    int type = 5;
    uint16_t flags = 0;
};

class FakeDesigner : public vl::TvlReportDesigner {
public:
    FakeDesigner() : vl::TvlReportDesigner(true) {}
    bool GetModified() override { return modified; }
    void SetModified(bool value) override { modified = value; }
    // Appends one letter per call, so the string shows the order of the calls.
    void BeforeChange() override { calls += "B"; }
    void AfterChange() override { calls += "A"; }
    void RepaintPage() override {}
    void SelectByName(const std::string &) override {}
    std::string PickDBField() override { return {}; }
    std::string PickExpression() override { return {}; }
    int ShowModal() override { return vl::mrOk; }
    std::vector<vl::TvlView *> SelectedObjects() override { return selection; }
    vl::TvlPage *CurPage() const override { return Page; }
    // The page of the report being designed, as a designer's document finds it.
    void ShowPage(int index) override {
        // A negative index, or no MasterReport, gives a null page; every index asked for is kept
        // in shownPages.
        Page = index >= 0 && vl::MasterReport != nullptr ? vl::MasterReport->Pages().Page(index) : nullptr;
        shownPages.push_back(index);
    }

    vl::TvlPage *Page = nullptr;
    std::vector<int> shownPages;
    bool modified = false;
    std::string calls;
    std::vector<vl::TvlView *> selection;
};

// Saves and restores the globals the views read, and links the fake page and band.
class ViewGlobalsGuard {
public:
    // Copies each global the views read, taking the link and hook tables by value.
    ViewGlobalsGuard()
        : documentMode_(vl::DocumentMode),
          firstPass_(vl::FirstPassMode),
          streamVersion_(vl::StreamFormatVersion),
          page_(vl::CurrentPage),
          band_(vl::CurrentBand),
          designer_(vl::ActiveDesigner),
          links_(vl::ViewLinks),
          hooks_(vl::DesignerEditorHooks) {
        // Set after the copies are taken, so the destructor also removes these two links.
        vl::ViewLinks.PageOf = [](vl::TvlPage *page) { return reinterpret_cast<FakePage *>(page); };
        vl::ViewLinks.BandOf = [](vl::TvlBand *band) { return reinterpret_cast<FakeBand *>(band); };
    }
    ~ViewGlobalsGuard() {
        vl::DocumentMode = documentMode_;
        vl::FirstPassMode = firstPass_;
        vl::StreamFormatVersion = streamVersion_;
        vl::CurrentPage = page_;
        vl::CurrentBand = band_;
        vl::ActiveDesigner = designer_;
        vl::ViewLinks = links_;
        vl::DesignerEditorHooks = hooks_;
    }

private:
    uint8_t documentMode_;
    bool firstPass_;
    uint8_t streamVersion_;
    vl::TvlPage *page_;
    vl::TvlBand *band_;
    vl::TvlReportDesigner *designer_;
    vl::TvlViewLinks links_;
    vl::TvlDesignerEditorHooks hooks_;
};

// Little-endian record pieces for hand-made records.
class Bytes {
public:
    Bytes &u8(uint8_t v) {
        data.push_back(v);
        return *this;
    }
    Bytes &u16(uint16_t v) { return u8(v & 0xFF).u8(v >> 8); }
    Bytes &i32(int32_t v) {
        // Converting to uint32_t gives the two's-complement bytes of a negative value and makes
        // each shift well defined.
        const auto u = static_cast<uint32_t>(v);
        return u8(u & 0xFF).u8((u >> 8) & 0xFF).u8((u >> 16) & 0xFF).u8(u >> 24);
    }
    Bytes &raw(const std::string &s) {
        for (char c : s) u8(static_cast<uint8_t>(c));
        return *this;
    }
    // Current string form: 16-bit length, bytes, 0.
    Bytes &str(const std::string &s) { return u16(static_cast<uint16_t>(s.size())).raw(s).u8(0); }
    // Old string form: bytes, 0.
    Bytes &oldStr(const std::string &s) { return raw(s).u8(0); }
    // Current memo form.
    Bytes &memo(const std::vector<std::string> &lines) {
        // A memo is a 16-bit line count, then each line as a 16-bit length and its bytes with CR
        // (13) between lines but not after the last, then 0. For {"a","bc"} that is 02 00, 01 00
        // 'a', 0D, 02 00 'b' 'c', 00; an empty list gives 00 00 00.
        u16(static_cast<uint16_t>(lines.size()));
        for (std::size_t i = 0; i < lines.size(); ++i) {
            u16(static_cast<uint16_t>(lines[i].size())).raw(lines[i]);
            if (i + 1 < lines.size()) u8(13);
        }
        return u8(0);
    }

    std::vector<uint8_t> data;
};

inline std::vector<uint8_t> StreamBytes(rtl::TMemoryStream &stream) {
    // Reads the whole stream from position 0 and leaves the position at the end; an empty stream
    // skips ReadBuffer.
    std::vector<uint8_t> bytes(static_cast<std::size_t>(stream.Size()));
    stream.SetPosition(0);
    if (!bytes.empty()) stream.ReadBuffer(bytes.data(), bytes.size());
    return bytes;
}

inline void LoadBytes(rtl::TMemoryStream &stream, const std::vector<uint8_t> &bytes) {
    // Truncates and rewinds before writing, then rewinds again so the next read starts at the
    // first byte.
    stream.SetSize(0);
    stream.SetPosition(0);
    if (!bytes.empty()) stream.WriteBuffer(bytes.data(), bytes.size());
    stream.SetPosition(0);
}

}  // namespace vl_test
