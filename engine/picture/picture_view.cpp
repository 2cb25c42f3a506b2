/*
 * Implements the picture object. The constructor registers the member Picture under a script
 * handle, and the destructor removes that handle. One shared table maps each graphic format to its
 * stream kind byte and its field BlobType. Reads, writes and property listings go to the base view
 * first and then to this object's own rows. LOADFROMFILE evaluates its argument as an expression
 * before reading the file, a bound blob field is decoded by BlobType, and two context-menu items
 * toggle a flag across the whole selection.
 */
#include "engine/picture/picture_view.h"

#include "engine/data/db_rel.h"
#include "engine/designer_interface.h"
#include "engine/globals.h"
#include "engine/locale.h"
#include "engine/parser/parser.h"
#include "engine/picture/picture_refs.h"
#include "engine/variables.h"
#include "engine/view/view_links.h"
#include "platform/data/field.h"
#include "platform/imaging/bitmap_graphic.h"
#include "platform/strings.h"

namespace vl {

namespace {

constexpr int kCenterPictureTextId = 55197;
constexpr int kKeepAspectTextId = 55198;

// The two numberings of the graphic formats, side by side: the kind byte of streams and the
// BlobType of bound fields.
struct FormatCodes {
    rtl::TGraphicFormat Format;
    uint8_t Kind;
    uint8_t BlobType;
};
// Each row pairs a format with its kind byte and its BlobType, so the three lookups below are
// linear scans of this one table; a format absent from it maps to gkNone and to no BlobType.
constexpr FormatCodes kFormatCodes[] = {
    {rtl::TGraphicFormat::Bitmap, gkBitmap, btBMP},
    {rtl::TGraphicFormat::Metafile, gkMetafile, btWMF},
    {rtl::TGraphicFormat::Icon, gkIcon, btICO},
    {rtl::TGraphicFormat::JPEG, gkJPEG, btJPG},
};

// Only the given bits change and all others are kept; e.g. flags 0x5 with bit 0x4 turned off gives
// 0x1.
void SetBit(uint16_t &flags, uint16_t bit, bool on) {
    flags = on ? (flags | bit) : (flags & ~bit);
}

// A menu item that sets or clears one flag in every selected object that may be modified.
TvlMenuItem FlagItem(int textId, uint16_t flags, uint16_t bit, const TvlViewList &selection) {
    TvlMenuItem item;
    item.Caption = LoadResourceText(textId);
    item.Checked = (flags & bit) != 0;
    // The new state is the inverse of this view's own bit, and that one state is applied to every
    // selected view, so views whose bits differed all end up equal.
    const bool on = !item.Checked;
    // The lambda holds a copy of the selection list, so the click acts on the views that were
    // selected when the menu was built.
    item.OnClick = [bit, on, selection]() {
        TvlEditScope change;
        for (TvlView *view : selection) {
            // Null entries and views restricted by rfDontModify are skipped, and the loop goes on
            // to the rest.
            if (!view || (view->Restrictions & rfDontModify)) continue;
            SetBit(view->Flags, bit, on);
        }
    };
    return item;
}

}  // namespace

// Returns the format of the first matching row; e.g. gkJPEG gives JPEG, while gkNone matches no
// row and gives nothing.
std::optional<rtl::TGraphicFormat> GraphicFormatOfKind(uint8_t graphicKind) {
    for (const FormatCodes &codes : kFormatCodes)
        if (codes.Kind == graphicKind) return codes.Format;
    return std::nullopt;
}

// Unlike the kind byte, a zero here is a real value: btBMP is 0 and names a bitmap.
std::optional<rtl::TGraphicFormat> GraphicFormatOfBlobType(uint8_t blobType) {
    for (const FormatCodes &codes : kFormatCodes)
        if (codes.BlobType == blobType) return codes.Format;
    return std::nullopt;
}

// A null graphic and a format missing from the table both give gkNone.
uint8_t GraphicKindOf(const rtl::TGraphic *graphic) {
    if (!graphic) return gkNone;
    for (const FormatCodes &codes : kFormatCodes)
        if (codes.Format == graphic->Format()) return codes.Kind;
    return gkNone;
}

TvlPictureView::TvlPictureView() {
    TypeCode = otPicture;
    NameStem = "Picture";
    Flags = flStretched | flPictureKeepAspect;
    // The address registered is that of the member Picture, which lives exactly as long as this
    // object.
    pictureRef_ = RegisterPictureRef(&Picture);
    // The four BlobType names are written into the script constants on every construction, and
    // only when ScriptConstants exists.
    if (ScriptConstants) {
        ScriptConstants->SetValue("btBMP", static_cast<int>(btBMP));
        ScriptConstants->SetValue("btJPG", static_cast<int>(btJPG));
        ScriptConstants->SetValue("btICO", static_cast<int>(btICO));
        ScriptConstants->SetValue("btWMF", static_cast<int>(btWMF));
    }
}

TvlPictureView::~TvlPictureView() {
    // The destructor body runs before the members are destroyed, so the handle is gone before
    // Picture dies and PictureByRef can never return a dead picture.
    UnregisterPictureRef(pictureRef_);
}

const TvlPropertyTable<TvlPictureView> &TvlPictureView::PropertyRows() {
    using P = TvlPictureView;
    static const TvlPropertyTable<P> rows = {
        // Scripts see the picture as a number that names it; assigning another picture's
        // number copies that picture, and a number that names no live picture changes nothing.
        {.Name = "Picture",
         .Flags = pfHasEditor,
         .Access = {[](P &picture) -> rtl::Variant { return picture.pictureRef_; },
                    [](P &picture, const rtl::Variant &value) {
                        if (const rtl::TPicture *source = PictureByRef(rtl::VarToInt(value)))
                            picture.Picture.Assign(*source);
                    }},
         .Hook = &TvlDesignerEditorHooks::PictureEditorHook},
        // The view answers for Stretched and DataField.
        {.Name = "Stretched", .Flags = pfBoolean},
        {.Name = "Center", .Flags = pfBoolean, .Access = FlagBit<P, flPictureCenter>()},
        {.Name = "KeepAspect", .Flags = pfBoolean, .Access = FlagBit<P, flPictureKeepAspect>()},
        {.Name = "DataField",
         .Flags = pfString | pfHasEditor | pfSingleObject,
         .Hook = &TvlDesignerEditorHooks::DataFieldEditorHook},
        {.Name = "BlobType",
         .Flags = pfEnum,
         .Access = ByteField<P, &P::BlobType>(),
         .Enum =
             [](const P &) {
                 // Names and values pair by position, so the order of the text must match the
                 // order of the list.
                 return FixedEnum("btBMP;btJPG;btICO;btWMF", {btBMP, btJPG, btICO, btWMF});
             }},
    };
    return rows;
}

void TvlPictureView::FillPropList() {
    TvlView::FillPropList();
    AddPropertyRows(*this, PropertyRows());
}

void TvlPictureView::SetProperty(const std::string &name, const rtl::Variant &value) {
    // Every name reaches the base view first and then this object's rows, whether or not the base
    // view used it.
    TvlView::SetProperty(name, value);
    WritePropertyRow(*this, PropertyRows(), rtl::AnsiUpperCase(name), value);
}

rtl::Variant TvlPictureView::GetProperty(const std::string &name) {
    rtl::Variant result = TvlView::GetProperty(name);
    // A non-null result from the base view wins; only a null falls through to the picture rows.
    if (!result.IsNull()) return result;
    return ReadPropertyRow(*this, PropertyRows(), rtl::AnsiUpperCase(name));
}

rtl::Variant TvlPictureView::CallMethod(const std::string &name, const rtl::Variant &p1,
                                        const rtl::Variant &p2, const rtl::Variant &p3) {
    // The base result is returned for every name, including LOADFROMFILE, whose own work happens
    // only as a side effect.
    rtl::Variant result = TvlView::CallMethod(name, p1, p2, p3);
    if (rtl::AnsiUpperCase(name) == "LOADFROMFILE") {
        // The argument is expression text: a literal name in quotes, a variable or a field.
        const std::string expression = rtl::VarToStr(p1);
        // With a parser, a variable or field name yields its value as the file name; without one,
        // the raw text is used as the name.
        const rtl::Variant fileName =
            GlobalParser ? GlobalParser->Evaluate(expression) : rtl::Variant(expression);
        LoadPictureFromFile(rtl::VarToStr(fileName));
    }
    return result;
}

void TvlPictureView::LoadPictureFromFile(const std::string &fileName) {
    // A missing file clears the picture instead of keeping the previous one.
    if (fileName.empty() || !rtl::FileExists(fileName)) {
        Picture.Clear();
        return;
    }
    Picture.LoadFromFile(fileName);
}

void TvlPictureView::GetBlob(rtl::TField *field) {
    // The format comes from BlobType, not from the stored bytes; an unknown BlobType, a null field
    // pointer or a null field value all leave the picture empty.
    const std::optional<rtl::TGraphicFormat> format = GraphicFormatOfBlobType(BlobType);
    if (!format || !field || field->IsNull()) {
        Picture.Clear();
        return;
    }
    Picture.SetGraphic(rtl::NewGraphic(*format));
    rtl::TGraphic &graphic = *Picture.Graphic();
    // Bitmaps take the field's string bytes directly, while the other formats are read through a
    // memory stream filled from the blob.
    if (*format == rtl::TGraphicFormat::Bitmap) {
        const std::string bytes = field->AsString();
        static_cast<rtl::TBitmapGraphic &>(graphic).LoadFromBlobBytes(
            std::vector<uint8_t>(bytes.begin(), bytes.end()));
    } else {
        rtl::TMemoryStream stream;
        AssignBlobTo(*field, stream);
        graphic.LoadFromStream(stream);
    }
}

void TvlPictureView::AddMenuItems(TvlMenuItems &items, const TvlViewList &selection) {
    TvlView::AddMenuItems(items, selection);
    items.push_back(FlagItem(kCenterPictureTextId, Flags, flPictureCenter, selection));
    TvlMenuItem keepAspect = FlagItem(kKeepAspectTextId, Flags, flPictureKeepAspect, selection);
    // Keeping the aspect ratio means something only for a stretched picture.
    keepAspect.Enabled = (Flags & flStretched) != 0;
    // A disabled item also shows unchecked, even when the flag is set.
    if (!keepAspect.Enabled) keepAspect.Checked = false;
    items.push_back(std::move(keepAspect));
}

void TvlPictureView::OpenEditor() {
    // When no hook is installed, opening the editor does nothing.
    if (DesignerEditorHooks.PictureEditorHook) DesignerEditorHooks.PictureEditorHook(this);
}

}  // namespace vl
