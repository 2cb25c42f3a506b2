/*
 * Builds the designer window's widgets: menus from a table, four edge docks, six toolbars filled
 * with buttons and combo boxes, the page tabs and scroll area, the status bar and the hidden
 * line-style panel. Each created object goes through Remember, which sets its object name and
 * files it in components_, so later code and the menu table reach it by name through Component.
 * Toolbar items are laid out left to right, each placed after the rightmost sibling already there.
 * CreateDocks has to run before CreateToolBars, because the toolbars are docked into docks_.
 */
#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QTabBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>

#include "designer/base/component_tag.h"
#include "designer/base/designer_glyphs.h"
#include "designer/controls/color_selector.h"
#include "designer/controls/flat_combo.h"
#include "designer/controls/font_combo.h"
#include "designer/window/designer_form.h"
#include "designer/window/menu_table.h"
#include "engine/locale.h"
#include "platform/codepage.h"
#include "preview/controls/dock.h"
#include "preview/controls/speed_button.h"
#include "preview/controls/toolbar.h"
#include "preview/controls/toolbar_items.h"

// Building the designer window: its menus, docks, toolbars, page area, status bar and the
// line-style panel, each under its component name.
namespace vl {

namespace {

constexpr int kStatusBarHeight_px = 19;
// Widths of the three status panels. The first two are fixed; the third is only a floor for the
// stretching object panel.
constexpr int kStatusPanelWidths_px[] = {75, 230, 50};
// A name as long as the object names of the shipped envelopes get.
constexpr char kLongObjectName[] = "AddresseeName";
// One pixel lower than the 22-pixel toolbar row that holds the combo's panel.
constexpr int kComboHeight_px = 21;
// The line-style panel: six buttons one under the other.
constexpr int kLinePanelWidth_px = 98;
// Six 17-pixel buttons under a 4-pixel top margin end at 4 + 6 × 17 = 106, leaving 4 pixels below.
// The width is 90 + 2 × 4 = 98.
constexpr int kLinePanelHeight_px = 110;
constexpr int kLineButtonWidth_px = 90;
constexpr int kLineButtonHeight_px = 17;
constexpr int kLineButtonMargin_px = 4;

// The standard toolbar's Tags: the buttons' help numbers less 400. The alignment buttons share
// one.
constexpr struct {
    const char *name;
    int tag;
} kStandardTags[] = {{"FileBtn1", 40}, {"FileBtn2", 41}, {"FileBtn3", 42}, {"FileBtn4", 43}, {"CutB", 44},
                     {"CopyB", 45},    {"PstB", 46},     {"UndoB", 47},    {"RedoB", 48},    {"ZB1", 49},
                     {"ZB2", 50},      {"SelAllB", 51},  {"PgB1", 52},     {"PgB2", 53},     {"PgB3", 54},
                     {"GB1", 55},      {"GB2", 56},      {"GB3", 57},      {"ExitB", 58},    {"PgB4", 70}};
constexpr int kAlignTag = 60;

// Linear search by exact string match; a name not in kStandardTags gets 0.
int StandardTag(const char *name) {
    for (const auto &entry : kStandardTags)
        if (std::strcmp(entry.name, name) == 0) return entry.tag;
    return 0;
}

// Tags of the format commands, as the format handler tells them apart.
struct ButtonSpec {
    // A null name stands for a separator in the lists that allow one.
    const char *name;
    int tag;
    int group;
    bool allowAllUp;
};

}  // namespace

// Assigning through components_[name] means a second object under the same name replaces the first
// in the lookup, though both keep that object name.
void TvlDesignerForm::Remember(QObject *component, const QString &name) {
    component->setObjectName(name);
    components_[name] = component;
}

// The action is parented to its menu. An empty shortcut is not set, so the item shows none.
QAction *TvlDesignerForm::AddItem(QMenu *menu, const char *name, const QKeySequence &shortcut) {
    auto *item = new QAction(menu);
    Remember(item, name);
    if (!shortcut.isEmpty()) item->setShortcut(shortcut);
    menu->addAction(item);
    return item;
}

void TvlDesignerForm::AddSeparator(QMenu *menu, const char *name) {
    QAction *separator = menu->addSeparator();
    Remember(separator, name);
}

void TvlDesignerForm::CreateMenus() {
    mainMenu_ = new QMenuBar(this);
    Remember(mainMenu_, "MainMenu1");
    popup1_ = new QMenu(this);
    Remember(popup1_, "Popup1");
    popup2_ = new QMenu(this);
    Remember(popup2_, "Popup2");

    // The table lists every parent before its items; captions come from the string table.
    for (const TvlMenuEntry &entry : DesignerMenuTable()) {
        // The parent is looked up by name, so it must have been remembered already: either one of
        // the three roots created above or a submenu from an earlier table row.
        QObject *parent = Component(entry.Menu);
        const QString caption =
            entry.TextId != 0 ? rtl::ToQString(LoadResourceText(entry.TextId)) : QStringLiteral("?");
        // A submenu goes straight under the menu bar when its parent is one, otherwise under a
        // menu.
        if (entry.Kind == TvlMenuKind::Submenu) {
            auto *bar = dynamic_cast<QMenuBar *>(parent);
            QMenu *menu =
                bar != nullptr ? bar->addMenu(caption) : dynamic_cast<QMenu *>(parent)->addMenu(caption);
            Remember(menu, entry.Name);
            continue;
        }
        auto *menu = dynamic_cast<QMenu *>(parent);
        if (entry.Kind == TvlMenuKind::Separator) {
            AddSeparator(menu, entry.Name);
            continue;
        }
        // An entry with no shortcut text parses to an empty sequence, which AddItem skips.
        QAction *item = AddItem(
            menu, entry.Name,
            QKeySequence::fromString(QString::fromLatin1(entry.Shortcut), QKeySequence::PortableText));
        item->setText(caption);
        // A non-negative Tag marks a checkable item and is stored as its tag. A negative one
        // leaves a plain command.
        if (entry.Tag >= 0) {
            item->setCheckable(true);
            SetTag(item, entry.Tag);
        }
    }
    // The extra tools menu is disabled until a tool adds its item.
    ComponentAs<QMenu>("MastMenu")->setEnabled(false);
    // The popup's shortcuts are those of the Edit menu; shown, not bound twice.
    for (QAction *item : popup1_->actions()) item->setShortcutContext(Qt::WidgetShortcut);
}

void TvlDesignerForm::CreateDocks() {
    // The dock order Top, Left, Bottom, Right gives the names vlDock1 to vlDock4. Later code
    // relies on this order: docks_[0] is the top and docks_[3] the right.
    const TAlign aligns[4] = {TAlign::Top, TAlign::Left, TAlign::Bottom, TAlign::Right};
    for (int i = 0; i < 4; ++i) {
        docks_[i] = new TvlDock(aligns[i], this);
        Remember(docks_[i], QStringLiteral("vlDock%1").arg(i + 1));
    }
    // The docks get their places from the layout; until then they lie along the edges of
    // the first window size, so toolbars can be docked into them.
    docks_[0]->setGeometry(0, 0, width(), 1);
    // For an 800×600 window: top (0,0,800,1), left (0,1,1,598), bottom (0,599,800,1), right
    // (799,1,1,598).
    docks_[1]->setGeometry(0, 1, 1, height() - 2);
    docks_[2]->setGeometry(0, height() - 1, width(), 1);
    docks_[3]->setGeometry(width() - 1, 1, 1, height() - 2);
}

// The button starts just past the grip. Each visible sibling that begins at or beyond the running
// x moves x to its right edge. With the grip width g and two 22-pixel buttons at g and g+22, the
// new one lands at g+44.
TvlTBButton *TvlDesignerForm::AddButton(TvlToolBar *toolBar, const char *name, int tag) {
    auto *button = new TvlTBButton(toolBar);
    Remember(button, name);
    button->resize(22, 22);
    button->SetGrayedInactive(false);
    // Names with no glyph give a null image and leave the button without one.
    const QImage glyph = DesignerButtonGlyph(name);
    if (!glyph.isNull()) button->SetGlyph(glyph);
    SetTag(button, tag);
    int x = TvlToolBar::kGripSizePx;
    for (QObject *child : toolBar->children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        if (widget != nullptr && widget != button && widget->isVisibleTo(toolBar) && widget->x() >= x)
            x = widget->x() + widget->width();
    }
    button->move(x, 0);
    return button;
}

// Placed like AddButton, except that hidden siblings also count when finding the right edge.
void TvlDesignerForm::AddToolSeparator(TvlToolBar *toolBar, const char *name) {
    auto *separator = new TvlTBSeparator(toolBar);
    Remember(separator, name);
    int x = TvlToolBar::kGripSizePx;
    for (QObject *child : toolBar->children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        if (widget != nullptr && widget != separator && widget->x() >= x) x = widget->x() + widget->width();
    }
    separator->move(x, 0);
}

void TvlDesignerForm::CreateToolBars() {
    // Panel1 to Panel6 map to indices 0 to 5: frame, standard, text, objects, alignment, and a
    // sixth that only gets a size and a place.
    for (int i = 0; i < 6; ++i) {
        toolBars_[i] = new TvlToolBar(this);
        Remember(toolBars_[i], QStringLiteral("Panel%1").arg(i + 1));
    }
    TvlToolBar *frame = toolBars_[0];
    TvlToolBar *standard = toolBars_[1];
    TvlToolBar *text = toolBars_[2];
    TvlToolBar *objects = toolBars_[3];
    TvlToolBar *alignment = toolBars_[4];

    // Standard: files, clipboard, undo, order, pages, grid, help and close.
    int separator = 1;
    // The counter is shared across all toolbars, so separator names run vlTBSeparator1, 2, … in
    // creation order, whichever bar they land on.
    auto gap = [&](TvlToolBar *bar) {
        AddToolSeparator(bar, QStringLiteral("vlTBSeparator%1").arg(separator++).toUtf8().constData());
    };
    for (const char *name : {"FileBtn1", "FileBtn2", "FileBtn3", "FileBtn4"})
        AddButton(standard, name, StandardTag(name));
    gap(standard);
    for (const char *name : {"CutB", "CopyB", "PstB"}) AddButton(standard, name, StandardTag(name));
    gap(standard);
    for (const char *name : {"UndoB", "RedoB"}) AddButton(standard, name, StandardTag(name));
    gap(standard);
    for (const char *name : {"ZB1", "ZB2", "SelAllB"}) AddButton(standard, name, StandardTag(name));
    gap(standard);
    // PgB4 sits second on the bar although its tag is 70.
    for (const char *name : {"PgB1", "PgB4", "PgB2", "PgB3"}) AddButton(standard, name, StandardTag(name));
    gap(standard);
    for (const char *name : {"GB1", "GB2", "GB3"}) {
        TvlTBButton *button = AddButton(standard, name, StandardTag(name));
        // The third character sets the group: GB1 gets 11, GB2 gets 12, GB3 gets 13, so each grid
        // button is in a group of its own and may be up.
        button->SetGroupIndex(name[2] - '0' + 10);
        button->SetAllowAllUp(true);
    }
    gap(standard);
    AddButton(standard, "HelpBtn");
    gap(standard);
    TvlTBButton *exit = AddButton(standard, "ExitB", StandardTag("ExitB"));
    // Widened after placement, so the bar's fitting sees 60 pixels.
    exit->resize(60, 22);
    exit->SetMargin(2);

    // Text: font, size, style, alignment, colour and highlight.
    auto comboPanel = [&](TvlToolBar *bar, const char *panelName, QWidget *combo, int width_px) {
        // The panel is 2 pixels wider than its combo, which sits at x = 1. For C2, width 150 gives
        // a 152 × 22 panel. Placement follows AddToolSeparator, with hidden siblings counted.
        auto *panel = new TvlTBPanel(bar);
        Remember(panel, panelName);
        panel->resize(width_px + 2, 22);
        combo->setParent(panel);
        combo->setGeometry(1, 0, width_px, kComboHeight_px);
        int x = TvlToolBar::kGripSizePx;
        for (QObject *child : bar->children()) {
            auto *widget = qobject_cast<QWidget *>(child);
            if (widget != nullptr && widget != panel && widget->x() >= x) x = widget->x() + widget->width();
        }
        panel->move(x, 0);
    };
    // Created under the form, then moved into its panel by comboPanel.
    c2_ = new TvlFontComboBox(this);
    Remember(c2_, "C2");
    SetTag(c2_, 7);
    comboPanel(text, "vlTBPanel1", c2_, 150);
    c3_ = new TvlComboBox(this);
    Remember(c3_, "C3");
    SetTag(c3_, 8);
    for (const char *size : {"5", "6", "7", "8", "9", "10", "11", "12", "14", "16", "18", "20", "22", "24",
                             "26", "28", "36", "48", "72"})
        c3_->addItem(size);
    // The drop-down shows 12 of the 19 sizes at a time.
    c3_->SetDropDownCount(12);
    // Empty until a selection shows its format.
    c3_->setCurrentIndex(-1);
    comboPanel(text, "vlTBPanel2", c3_, 42);
    gap(text);
    // AlB6, AlB5 and AlB7 share Tag 15 and group 6. FnB1–FnB3 and AlB4 may all be up, unlike the
    // AlB1–AlB8 group 4.
    const ButtonSpec textButtons[] = {
        {"FnB1", 9, 1, true},   {"FnB2", 10, 2, true},  {"FnB3", 18, 3, true},  {nullptr, 0, 0, false},
        {"AlB1", 11, 4, false}, {"AlB3", 13, 4, false}, {"AlB2", 12, 4, false}, {"AlB8", 22, 4, false},
        {nullptr, 0, 0, false}, {"AlB6", 15, 6, false}, {"AlB5", 15, 6, false}, {"AlB7", 15, 6, false},
        {"AlB4", 14, 5, true},  {nullptr, 0, 0, false}, {"ClB2", 17, 0, false}, {"HlB1", 59, 0, false},
    };
    for (const ButtonSpec &spec : textButtons) {
        if (spec.name == nullptr) {
            gap(text);
            continue;
        }
        TvlTBButton *button = AddButton(text, spec.name, spec.tag);
        button->SetGroupIndex(spec.group);
        button->SetAllowAllUp(spec.allowAllUp);
    }

    // Rectangle: frame lines, colours, width and style.
    const ButtonSpec frameButtons[] = {{"FrB1", 1, 0, false}, {"FrB2", 2, 0, false},  {"FrB3", 3, 0, false},
                                       {"FrB4", 4, 0, false}, {"FrB5", 20, 0, false}, {"FrB6", 21, 0, false}};
    for (const ButtonSpec &spec : frameButtons) {
        TvlTBButton *button = AddButton(frame, spec.name, spec.tag);
        // Only FrB1–FrB4 (tags 1–4) get groups, 21 to 24, one each. FrB5 and FrB6 keep the default
        // grouping.
        if (spec.tag <= 4) {
            button->SetGroupIndex(20 + spec.tag);
            button->SetAllowAllUp(true);
        }
    }
    gap(frame);
    AddButton(frame, "ClB1", 5);
    AddButton(frame, "ClB3", 19);
    gap(frame);
    c4_ = new TvlComboBox(this);
    Remember(c4_, "C4");
    SetTag(c4_, 6);
    // The widths use a decimal comma; the handler of Tag 6 reads these strings.
    for (const char *width : {"0,1", "0,5", "1", "1,5", "2", "3", "4", "5", "6", "7", "8", "9", "10"})
        c4_->addItem(width);
    c4_->setCurrentIndex(-1);
    comboPanel(frame, "vlTBPanel3", c4_, 44);
    AddButton(frame, "StB1");

    // Objects: the insertion modes, one of them down.
    const ButtonSpec objectButtons[] = {{"OB1", -1, 1, false}, {"OB2", 0, 1, false}, {"OB4", 1, 1, false},
                                        {"OB3", 2, 1, false},  {"OB5", 3, 1, false}, {"OB6", 4, 1, false}};
    // All six share group 1. OB1 has tag −1, and OB4 (tag 1) sits before OB3 (tag 2).
    for (const ButtonSpec &spec : objectButtons)
        AddButton(objects, spec.name, spec.tag)->SetGroupIndex(spec.group);

    // Every alignment button has Tag 60: one help topic for the palette.
    for (int i = 1; i <= 10; ++i)
        AddButton(alignment, QStringLiteral("Align%1").arg(i).toUtf8().constData(), kAlignTag);

    // Bars are fitted to their items before docking, so positions derived from them use their
    // final widths.
    for (TvlToolBar *bar : toolBars_) bar->FitToContent();
    standard->DockTo(docks_[0], 0, 0);
    text->DockAtEnd(docks_[0]);
    // Text is docked first, so its x and width are known here. Frame goes 2 pixels to its right on
    // the same row.
    frame->DockTo(docks_[0], text->x() + text->width() + 2, text->y());
    objects->DockTo(docks_[1], 0, 0);
    alignment->DockTo(docks_[3], 0, 0);
    // Docked into a side, a toolbar has turned: it is fitted to its items again.
    objects->FitToContent();
    alignment->FitToContent();
    // Arranged before the sixth bar is placed, so standard's position read below is the arranged
    // one.
    for (TvlDock *dock : docks_) dock->ArrangeRows();
    // The sixth bar holds no items, so it gets a fixed 26×26 size instead of FitToContent and sits
    // 2 pixels right of standard on the top row.
    toolBars_[5]->resize(26, 26);
    toolBars_[5]->DockTo(docks_[0], standard->x() + standard->width() + 2, 0);
}

void TvlDesignerForm::CreatePageArea() {
    tab1_ = new QTabBar(this);
    Remember(tab1_, "Tab1");
    tab1_->setShape(QTabBar::RoundedNorth);
    tab1_->setExpanding(false);
    tab1_->setDrawBase(true);
    // A right click on the tab bar emits a context-menu request instead of showing a default menu.
    tab1_->setContextMenuPolicy(Qt::CustomContextMenu);
    scrollBox1_ = new QScrollArea(this);
    Remember(scrollBox1_, "ScrollBox1");
    scrollBox1_->setBackgroundRole(QPalette::Dark);
    scrollBox1_->setFrameShape(QFrame::StyledPanel);
    // The page widget keeps its own size, and the area scrolls over it.
    scrollBox1_->setWidgetResizable(false);
}

void TvlDesignerForm::CreateStatusBar() {
    statusBar1_ = new QWidget(this);
    Remember(statusBar1_, "StatusBar1");
    statusBar1_->setFixedHeight(kStatusBarHeight_px);
    auto *row = new QHBoxLayout(statusBar1_);
    row->setContentsMargins(0, 2, 0, 0);
    row->setSpacing(2);
    for (int i = 0; i < 3; ++i) {
        statusPanels_[i] = new QLabel(statusBar1_);
        statusPanels_[i]->setFrameShape(QFrame::Panel);
        statusPanels_[i]->setFrameShadow(QFrame::Sunken);
        // The first two panels get fixed widths (75 and 230). The object panel is added only after
        // its minimum is worked out below.
        if (i < 2) {
            statusPanels_[i]->setFixedWidth(kStatusPanelWidths_px[i]);
            row->addWidget(statusPanels_[i]);
        }
    }
    // The object panel, the last, runs to the bar's end as a status bar's last panel does, and
    // is never narrower than a long object name ("AddresseeName") with the frame. A longer text
    // is cut at the panel's edge rather than widening the window.
    QLabel &objectPanel = *statusPanels_[2];
    const int longName_px = objectPanel.fontMetrics().horizontalAdvance(QString::fromLatin1(kLongObjectName));
    objectPanel.setMinimumWidth(
        std::max(kStatusPanelWidths_px[2], longName_px + 2 * objectPanel.frameWidth() + 8));
    objectPanel.setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(&objectPanel, 1);
    // The position box over the second panel.
    panel7_ = new QWidget(statusBar1_);
    Remember(panel7_, "Panel7");
    pBox1_ = new QWidget(panel7_);
    Remember(pBox1_, "PBox1");
    panel7_->hide();
}

void TvlDesignerForm::CreateLinePanel() {
    linePanel_ = new QWidget(this);
    Remember(linePanel_, "LinePanel");
    linePanel_->setAutoFillBackground(true);
    linePanel_->resize(kLinePanelWidth_px, kLinePanelHeight_px);
    // Six flat buttons in group 1 with tags 25–30, each showing LineStyleGlyph of its index 0–5.
    for (int i = 0; i < 6; ++i) {
        auto *button = new TvlSpeedButton(linePanel_);
        Remember(button, QStringLiteral("vlSpeedButton%1").arg(i + 1));
        // The i-th button's top is 4 + 17 × i; the third (i = 2) starts at 38.
        button->setGeometry(kLineButtonMargin_px, kLineButtonMargin_px + i * kLineButtonHeight_px,
                            kLineButtonWidth_px, kLineButtonHeight_px);
        button->SetFlat(true);
        button->SetGroupIndex(1);
        button->SetGrayedInactive(false);
        button->SetGlyph(LineStyleGlyph(i));
        SetTag(button, 25 + i);
    }
    linePanel_->hide();
}

}  // namespace vl
