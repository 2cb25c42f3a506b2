#include <QComboBox>

#include "designer/base/component_tag.h"
#include "designer/base/designer_globals.h"
#include "designer/canvas/designer_page.h"
#include "designer/canvas/page_layout.h"
#include "designer/controls/color_selector.h"
#include "designer/controls/flat_combo.h"
#include "designer/controls/font_combo.h"
#include "designer/dialogs/highlight_form.h"
#include "designer/document/design_document.h"
#include "designer/editing/format_commands.h"
#include "designer/window/designer_form.h"
#include "engine/memo/memo_flags.h"
#include "engine/page/page.h"
#include "platform/codepage.h"
#include "preview/controls/toolbar_items.h"

// The format commands of the text and frame toolbars and the line-style panel, the colour
// buttons with their drop-down, fit to grid and the highlight dialog. The commands themselves
// are format_commands; this file reads the controls and repaints.
namespace vl {

namespace {

// The drop-downs open this far below their button's top edge.
constexpr int kDropDownOffset_px = 26;

// Glyph cells of the colour buttons: font colour 0, fill 1, frame 2.
int ColorGlyphCell(const QString &name) {
    if (name == "ClB1") return 1;
    if (name == "ClB3") return 2;
    return 0;
}

bool IsDown(const QObject *control) {
    const auto *button = dynamic_cast<const TvlSpeedButton *>(control);
    return button != nullptr && button->Down();
}

}  // namespace

void TvlDesignerForm::ConnectFormatCommands() {
    const auto click = [this](QObject *control) { return [this, control] { DoClick(control); }; };
    for (const char *name : {"FrB1", "FrB2", "FrB3", "FrB4", "FrB5", "FrB6", "FnB1", "FnB2", "FnB3", "AlB1",
                             "AlB2", "AlB3", "AlB4", "AlB5", "AlB6", "AlB7", "AlB8"})
        Button(name)->OnClick = click(Button(name));
    for (TvlCustomComboBox *combo :
         {static_cast<TvlCustomComboBox *>(c2_), static_cast<TvlCustomComboBox *>(c3_),
          static_cast<TvlCustomComboBox *>(c4_)})
        combo->OnClick = click(combo);
    for (const char *name : {"ClB1", "ClB2", "ClB3"}) {
        TvlSpeedButton *button = Button(name);
        button->OnClick = [this, button] { Guarded([this, button] { ClB1Click(*button); }); };
    }
    colorPicker_->OnColorSelected = [this](TColorSelector &) { Guarded([this] { ColorSelected(); }); };
    Button("StB1")->OnClick = [this] { Guarded([this] { StB1Click(); }); };
    for (int i = 1; i <= 6; ++i) {
        auto *button = ComponentAs<TvlSpeedButton>(QStringLiteral("vlSpeedButton%1").arg(i));
        button->OnClick = [this, button] { Guarded([this, button] { vlSpeedButton1Click(*button); }); };
    }
    Button("GB3")->OnClick = [this] { Guarded([this] { GB3Click(); }); };
    Button("HlB1")->OnClick = [this] { Guarded([this] { HlB1Click(); }); };
    ConnectStatusBar();
}

void TvlDesignerForm::DoClick(QObject *sender) {
    // A control of another command (the highlight button's tag is its help number) records
    // no step.
    if (toolbarUpdating_ || sender == nullptr || CurPage() == nullptr || !IsFormatTag(Tag(sender))) return;
    Guarded([this, sender] {
        TvlFormatCommand command;
        command.Tag = Tag(sender);
        command.Down = IsDown(sender);
        // The texts are read before the undo step: a text that is no size or width ends the
        // command in the error box with nothing recorded and nothing changed.
        switch (command.Tag) {
            case kTagFontName:
                command.FontName = rtl::FromQString(c2_->currentText().trimmed());
                // An empty box (a selection of several shows one) names no font.
                if (command.FontName.empty()) return;
                break;
            case kTagFontSize:
                command.FontSize = ReadFontSizeText(rtl::FromQString(c3_->currentText()));
                break;
            case kTagFrameWidth:
                command.FrameWidth = ReadFrameWidthText(rtl::FromQString(c4_->currentText()));
                break;
            case kTagVerticalPlace:
                command.VerticalPlace =
                    (Button("AlB5")->Down() ? vltaMiddle : 0) + (Button("AlB7")->Down() ? vltaDown : 0);
                break;
            case kTagFillColor:
            case kTagFontColor:
            case kTagFrameColor:
                command.Color = colorPicker_->Color();
                break;
            default:
                break;
        }
        {
            // The notice repaints the page and shows the selection's format as it now is.
            TvlDocumentChange change(Document(), ukModified, SelectedObjects());
            ApplyFormatCommand(*CurPage(), document_.Selection(), command, DesignLockFlags);
        }
        if (QWidget *focused = focusWidget()) focused->clearFocus();
        if (command.Tag == kTagFrameAll || command.Tag == kTagFrameNone) {
            LeaveFormatControls();
            // A selection of several shows no lines of its own; the buttons show those just set.
            for (const char *line : {"FrB1", "FrB2", "FrB3", "FrB4"})
                Button(line)->SetDown(command.Tag == kTagFrameAll);
        }
    });
}

TColorValue TvlDesignerForm::ButtonColor(const TvlSpeedButton &button) const {
    const auto found = buttonColors_.find(&button);
    return found != buttonColors_.end() ? found->second : 0;
}

void TvlDesignerForm::SetButtonColor(TvlSpeedButton &button, TColorValue color) {
    buttonColors_[&button] = color;
    PaintColorGlyph(button, color, ColorGlyphCell(button.objectName()));
}

void TvlDesignerForm::ClB1Click(TvlSpeedButton &sender) {
    linePanel_->hide();
    const QPoint corner = sender.mapTo(this, QPoint(0, 0));
    if (colorPicker_->x() == corner.x()) {
        colorPicker_->setVisible(!colorPicker_->isVisible());
    } else {
        colorPicker_->move(corner.x(), corner.y() + kDropDownOffset_px);
        colorPicker_->show();
    }
    colorPicker_->raise();
    colorButtonInUse_ = &sender;
    colorPicker_->SetColor(ButtonColor(sender));
}

void TvlDesignerForm::ColorSelected() {
    if (colorButtonInUse_ == nullptr) return;
    SetButtonColor(*colorButtonInUse_, colorPicker_->Color());
    DoClick(colorButtonInUse_);
}

void TvlDesignerForm::StB1Click() {
    colorPicker_->hide();
    if (linePanel_->isHidden()) {
        const QPoint corner = Button("StB1")->mapTo(this, QPoint(0, 0));
        linePanel_->move(corner.x(), corner.y() + kDropDownOffset_px);
    }
    linePanel_->setVisible(linePanel_->isHidden());
    linePanel_->raise();
}

void TvlDesignerForm::vlSpeedButton1Click(TvlSpeedButton &sender) {
    linePanel_->hide();
    DoClick(&sender);
}

void TvlDesignerForm::GB3Click() {
    if (CurPage() == nullptr) return;
    const std::vector<TvlView *> selected = SelectedObjects();
    TvlDocumentChange change(Document(), ukModified, selected);
    change.Notice().PlacesOnly = true;
    for (TvlView *view : selected) FitToGrid(*view, prefs_.GridSize, prefs_.GridSize, DesignLockFlags);
}

void TvlDesignerForm::HlB1Click() {
    if (CurPage() == nullptr) return;
    TvlHighlightValues values;
    if (!HighlightStart(*CurPage(), document_.Selection(), DesignLockFlags, values) ||
        !AskHighlight(values, ReportDictionary()))
        return;
    TvlDocumentChange change(Document(), ukModified, SelectedObjects());
    ApplyHighlight(*CurPage(), document_.Selection(), values, DesignLockFlags);
}

}  // namespace vl
