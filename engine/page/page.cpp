/*
 * Implements the page's paper set-up, its list of owned objects and its naming. SetPaper goes
 * through GlobalPrinter when there is one and re-spans the bands over the resulting paper. Insert
 * spans a band before storing it. The links to higher units (PageLinks) and the dialog form
 * factory are globals here, and an unset link is checked before each call. Two helpers turn the
 * printer's paper list into the names and codes of the Size property row.
 */
#include "engine/page/page.h"

#include <algorithm>

#include "engine/globals.h"
#include "engine/objects/band_view.h"
#include "engine/page/page_links.h"
#include "engine/printer/global_printer.h"
#include "platform/exceptions.h"
#include "platform/strings.h"

namespace vl {

// Default-constructed, so every link is empty until the units built on the page fill it in.
TvlPageLinks PageLinks;
TvlPageFormFactory PageFormClass;

namespace {

// Upper bound of the numbers MakeUniqueName tries.
constexpr int kMaxPageNumber = 10000;

// Taken from Info, so bands span the paper as the printer layer reported it, not as stored in
// tenths of a millimetre.
QSize PaperUnitsOf(const TvlPage &page) {
    return QSize(page.Info.paperWidth_units, page.Info.paperHeight_units);
}

}  // namespace

TvlPage::TvlPage(int32_t size, int32_t width_mm10, int32_t height_mm10, int32_t bin, int32_t orientation) {
    SetPaper(size, width_mm10, height_mm10, bin, orientation);
}

TvlPage::~TvlPage() {
    // The objects' controls sit on the dialog form: they go before it.
    Clear();
    Form.reset();
    // Leaves no dangling CurrentPage behind once this page is gone.
    if (CurrentPage == this) CurrentPage = nullptr;
}

void TvlPage::SetPaper(int32_t size, int32_t width_mm10, int32_t height_mm10, int32_t bin,
                       int32_t orientation) {
    // Both bin codes mean the default bin.
    const bool defaultBin = bin == kDefaultBin || bin == kStoredDefaultBin;
    if (!GlobalPrinter) {
        // Without a printer layer (a tool or test alone) the page keeps what was asked for.
        PaperSize = size;
        PaperWidth_mm10 = width_mm10;
        PaperHeight_mm10 = height_mm10;
        // Any orientation code other than kLandscape is stored as portrait.
        Orientation = orientation == kLandscape ? kLandscape : kPortrait;
        PaperBin = defaultBin ? kStoredDefaultBin : bin;
        Info = PageInfo();
        return;
    }
    TvlPrinter &printer = *GlobalPrinter;
    try {
        printer.SetPaper(size, width_mm10, height_mm10, bin, orientation, false);
        printer.FillPageInfo(Info);
    } catch (const rtl::Exception &) {
        // A paper the printer rejects becomes a custom sheet of the same size.
        try {
            printer.SetPaper(kCustomPaperSize, width_mm10, height_mm10, kDefaultBin, orientation, false);
            printer.FillPageInfo(Info);
        } catch (const rtl::Exception &) {
            // When both papers fail, Info falls back to its defaults, but the fields below are
            // still read from the printer.
            Info = PageInfo();
        }
    }
    // The page records whatever the printer now holds, so after the fallback it takes the
    // printer's paper code and size, not the ones asked for.
    PaperSize = printer.PaperCode();
    PaperWidth_mm10 = printer.PaperWidth();
    PaperHeight_mm10 = printer.PaperHeight();
    Orientation = static_cast<uint8_t>(printer.Orientation());
    // Pages store the default bin in one form only, also when the fallback chose it.
    PaperBin = defaultBin || printer.Bin() == kDefaultBin ? kStoredDefaultBin : printer.Bin();
    // The paper may have changed, so every band is laid over the new sheet.
    SpanBandsOverSheet();
}

void TvlPage::SpanBandsOverSheet() {
    for (const std::unique_ptr<TvlView> &view : Objects) SpanBandOverSheet(*view);
}

void TvlPage::SpanBandOverSheet(TvlView &view) const {
    const auto *band = dynamic_cast<const TvlBandView *>(&view);
    // Only bands are moved; every other view is left as it is.
    if (band == nullptr) return;
    const TvlLayoutRect r = BandBoundsOnSheet({view.Left, view.Top, view.Width, view.Height},
                                              band->BandType(), PaperUnitsOf(*this));
    view.SetBounds(r.Left, r.Top, r.Width, r.Height);
}

// Valid indices are 0 to Count() - 1; any other index throws EListError naming the page and its
// object count.
TvlView *TvlPage::Object(int index) const {
    if (index < 0 || index >= Count())
        throw rtl::EListError("Page \"" + Name + "\" has no object " + std::to_string(index) + " (it has " +
                              std::to_string(Count()) + ")");
    return Objects[static_cast<std::size_t>(index)].get();
}

TvlView *TvlPage::Add(std::unique_ptr<TvlView> view) {
    return Insert(Count(), std::move(view));
}

TvlView *TvlPage::Insert(int index, std::unique_ptr<TvlView> view) {
    // index may equal Count(), which appends; Add relies on this.
    if (index < 0 || index > Count())
        throw rtl::EListError("Cannot insert an object at " + std::to_string(index) + " on page \"" + Name +
                              "\" of " + std::to_string(Count()) + " objects");
    TvlView *added = view.get();
    // The band is spanned before it joins the list.
    if (added != nullptr) SpanBandOverSheet(*added);
    Objects.insert(Objects.begin() + index, std::move(view));
    return added;
}

void TvlPage::Delete(int index) {
    // Called only for its range check, so a bad index throws before anything is erased.
    Object(index);
    // Erasing the owning pointer frees the view.
    Objects.erase(Objects.begin() + index);
}

void TvlPage::Clear() {
    Objects.clear();
}

// Linear search; with duplicate IDs the lowest index wins.
int TvlPage::FindObjectByID(int32_t id) const {
    for (int i = 0; i < Count(); ++i)
        if (Objects[static_cast<std::size_t>(i)]->ID == id) return i;
    return -1;
}

// Compares addresses only.
bool TvlPage::Holds(const TvlView *view) const {
    return std::any_of(Objects.begin(), Objects.end(),
                       [view](const auto &held) { return held.get() == view; });
}

TvlView *TvlPage::FindObject(const std::string &name) const {
    for (const auto &view : Objects)
        if (rtl::AnsiCompareText(view->Name, name) == 0) return view.get();
    return nullptr;
}

void TvlPage::MakeUniqueName() {
    for (int number = 1; number <= kMaxPageNumber; ++number) {
        const std::string candidate = "Page" + std::to_string(number);
        // With the link unset every name counts as free, so the result is always "Page1".
        if (!PageLinks.PageNameInUse || !PageLinks.PageNameInUse(candidate)) {
            Name = candidate;
            return;
        }
    }
    // Reached only when "Page1" to "Page10000" are all taken.
    Name = "Page";
}

bool TvlPage::IsOutsideBands(const TvlView &view) const {
    // False when band set-up has not set the link.
    return PageLinks.IsOutsideBands && PageLinks.IsOutsideBands(*this, view);
}

std::string PaperNamesText() {
    // "No data" both without a printer and when the printer lists no paper names.
    if (!GlobalPrinter || GlobalPrinter->PaperNames().empty()) return "No data";
    const std::vector<std::string> &names = GlobalPrinter->PaperNames();
    std::string text = names.front();
    // For example, {"A4", "Letter"} gives "A4;Letter".
    for (std::size_t i = 1; i < names.size(); ++i) text += ";" + names[i];
    return text;
}

rtl::Variant PaperSizesArray() {
    std::vector<rtl::Variant> codes;
    if (GlobalPrinter)
        for (int16_t code : GlobalPrinter->PaperCodes()) codes.emplace_back(static_cast<int>(code));
    return rtl::Variant::FromArray(std::move(codes));
}

void LinkPageModel() {
    // TvlPage derives from TvlViewPage, so the cast is a plain upcast, and view code reaches its
    // page without including this header.
    ViewLinks.PageOf = [](TvlPage *page) -> TvlViewPage * { return page; };
}

}  // namespace vl
