#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <algorithm>

#include "designer/base/designer_globals.h"
#include "designer/canvas/designer_page.h"
#include "designer/canvas/page_layout.h"
#include "designer/dialogs/page_options.h"
#include "designer/dialogs/page_options_form.h"
#include "designer/editing/object_order.h"
#include "designer/editing/page_refs.h"
#include "designer/window/designer_form.h"
#include "designer/window/dialog_page_bounds.h"
#include "designer/window/dialog_page_window.h"
#include "engine/globals.h"
#include "engine/locale.h"
#include "engine/page/page.h"
#include "engine/report/message_box.h"
#include "engine/report/pages.h"
#include "engine/report/report.h"
#include "engine/report/template_format.h"
#include "platform/codepage.h"
#include "preview/controls/float_window.h"
#include "preview/controls/placement.h"
#include "preview/controls/toolbar.h"
#include "preview/controls/toolbar_items.h"

// The designer window's pages: the tabs, switching, adding and deleting pages, moving a page
// by dragging its tab, and the window that stands for a dialog page.
namespace vl {

namespace {

constexpr int kRemovePageTextId = 55005;
constexpr int kConfirmTextId = 55006;
// Buttons hidden by the switch between report and dialog pages wait off the toolbar.
const QRect kParkedButtonBounds(1000, 1000, 22, 22);

TvlFormBounds FormBoundsOf(const TvlPage &page) {
    return {page.FormLeft_px, page.FormTop_px, page.FormWidth_px, page.FormHeight_px};
}

// The dialog page's window on the screen that holds the form's centre: no larger than that
// screen, whatever size the template claims, as the window's size is its drawing buffer's.
// Its frame stays on the screen too, or the window system would move the window and the move
// would edit the page: the frame is the window's own once shown, before that the designer
// window's, which the same window manager frames.
QRect DialogPageWindowBounds(const TvlPage &page, TvlDialogPageWindow &window, const QWidget &designer) {
    const TvlFormBounds stored = FormBoundsOf(page);
    return ShownFormBounds(stored, window.Frame(&designer), AvailableScreenAreaAt(FormCentre(stored)));
}

// Arms a drag of a tab on a left press, starts it once the mouse has moved the system's drag
// distance and drops it on the tab under the release point.
class TabDragFilter : public QObject {
public:
    TabDragFilter(QTabBar &tabs, std::function<void(int)> drop)
        : QObject(&tabs), tabs_(tabs), drop_(std::move(drop)) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override {
        switch (event->type()) {
            case QEvent::MouseButtonPress: {
                auto *mouse = static_cast<QMouseEvent *>(event);
                armed_ = mouse->button() != Qt::RightButton;
                dragging_ = false;
                pressedAt_ = mouse->position().toPoint();
                break;
            }
            case QEvent::MouseMove: {
                auto *mouse = static_cast<QMouseEvent *>(event);
                if (armed_ && !dragging_ &&
                    (mouse->position().toPoint() - pressedAt_).manhattanLength() >=
                        QApplication::startDragDistance()) {
                    dragging_ = true;
                    tabs_.setCursor(Qt::DragMoveCursor);
                }
                // The tab bar must not move its tabs on its own while a page drag runs.
                return dragging_;
            }
            case QEvent::MouseButtonRelease: {
                auto *mouse = static_cast<QMouseEvent *>(event);
                const bool dropped = dragging_;
                armed_ = false;
                dragging_ = false;
                tabs_.unsetCursor();
                if (dropped) drop_(tabs_.tabAt(mouse->position().toPoint()));
                break;
            }
            default:
                break;
        }
        return false;
    }

private:
    QTabBar &tabs_;
    std::function<void(int)> drop_;
    bool armed_ = false;
    bool dragging_ = false;
    QPoint pressedAt_;
};

}  // namespace

void TvlDesignerForm::ConnectPageCommands() {
    QObject::connect(tab1_, &QTabBar::tabBarClicked, this, [this](int index) {
        Guarded([this, index] {
            if (index >= 0) ShowPage(index);
        });
    });
    QObject::connect(tab1_, &QWidget::customContextMenuRequested, this,
                     [this](const QPoint &at) { popup2_->popup(tab1_->mapToGlobal(at)); });
    tabDragFilter_ =
        new TabDragFilter(*tab1_, [this](int target) { Guarded([this, target] { DropPageTab(target); }); });
    tab1_->installEventFilter(tabDragFilter_);

    // The page commands' menu items are connected from the menu table.
    const auto connect = [this](const char *button, void (TvlDesignerForm::*command)()) {
        Button(button)->OnClick = [this, command] { Guarded([this, command] { (this->*command)(); }); };
    };
    connect("PgB1", &TvlDesignerForm::PgB1Click);
    connect("PgB4", &TvlDesignerForm::PgB4Click);
    connect("PgB2", &TvlDesignerForm::PgB2Click);
}

void TvlDesignerForm::UpdatePageTabs() {
    if (Report() == nullptr) return;
    const std::vector<std::string> captions = PageTabCaptions(Report()->Pages());
    const QSignalBlocker quiet(tab1_);
    if (tab1_->count() != static_cast<int>(captions.size())) {
        while (tab1_->count() > 0) tab1_->removeTab(0);
        for (const std::string &caption : captions) tab1_->addTab(rtl::ToQString(caption));
        return;
    }
    for (int i = 0; i < tab1_->count(); ++i) {
        const QString caption = rtl::ToQString(captions[static_cast<std::size_t>(i)]);
        if (tab1_->tabText(i) != caption) tab1_->setTabText(i, caption);
    }
}

void TvlDesignerForm::ShowPage(int index) {
    if (Report() == nullptr || index < -1 || index >= Report()->Pages().Count()) return;
    // Also the engine's slot, which must not raise.
    Guarded([this, index] { document_.ShowPage(index); });
}

void TvlDesignerForm::PageShown() {
    TvlPage *page = CurPage();
    // The engine's code for the designer (band alignment) reads the run state's page.
    CurrentPage = page;
    canvas_->PageShown();
    if (page == nullptr) return;
    // The printer lists the sheet it is set to under its own name: set to another page's
    // paper, it would name this page's custom sheet after the first paper of its code.
    if (page->PageType != ptDialog) SelectPaperOf(*page);
    ShowDialogPageWindow(page->PageType == ptDialog);
    scrollBox1_->horizontalScrollBar()->setValue(0);
    scrollBox1_->verticalScrollBar()->setValue(0);
    PlacePagePanel();
    UpdatePageTabs();
    {
        const QSignalBlocker quiet(tab1_);
        if (CurPageIndex() < tab1_->count()) tab1_->setCurrentIndex(CurPageIndex());
    }
    SortPageObjects(page->Objects);
    canvas_->MeasureAllObjects();
}

void TvlDesignerForm::ShowDialogPageWindow(bool dialogPage) {
    if (!dialogPage && dialogPageWindow_ != nullptr) {
        dialogPageWindow_->OnBoundsChanged = nullptr;
        dialogPageWindow_->OnFramed = nullptr;
        if (Button("OB2")->isHidden()) ToggleExtraObjectButtons();
        canvas_->setParent(scrollContent_);
        canvas_->show();
        delete dialogPageWindow_;
        dialogPageWindow_ = nullptr;
    }
    if (!dialogPage) return;
    const TvlPage &page = *CurPage();
    const bool created = dialogPageWindow_ == nullptr;
    if (created) {
        if (!Button("OB2")->isHidden()) ToggleExtraObjectButtons();
        dialogPageWindow_ = new TvlDialogPageWindow(this);
        dialogPageWindow_->setWindowIcon(windowIcon());
        // Framed, the window makes room for its own frame, quietly: the page is as it was.
        dialogPageWindow_->OnFramed = [this] {
            if (CurPage() != nullptr)
                dialogPageWindow_->SetBoundsQuietly(
                    DialogPageWindowBounds(*CurPage(), *dialogPageWindow_, *this));
        };
    }
    dialogPageWindow_->OnBoundsChanged = nullptr;
    dialogPageWindow_->SetBoundsQuietly(DialogPageWindowBounds(page, *dialogPageWindow_, *this));
    dialogPageWindow_->OnBoundsChanged = [this](const QRect &before, const QRect &now) {
        PageFormResize(before, now);
    };
    dialogPageWindow_->setWindowTitle(rtl::ToQString(page.Caption));
    if (created) {
        dialogPageWindow_->SetCanvas(canvas_);
        canvas_->setAutoFillBackground(false);
        dialogPageWindow_->show();
    }
}

void TvlDesignerForm::PageFormResize(const QRect &before, const QRect &now) {
    TvlPage *page = CurPage();
    if (dialogPageWindow_ == nullptr || page == nullptr) return;
    const TvlFormBounds stored = FormBoundsOf(*page);
    const TvlFormBounds edited = FormBoundsAfterUserChange(stored, before, now);
    if (edited == stored) return;
    page->FormLeft_px = edited.Left_px;
    page->FormTop_px = edited.Top_px;
    page->FormWidth_px = edited.Width_px;
    page->FormHeight_px = edited.Height_px;
    Document().Changed(chPage);
}

void TvlDesignerForm::ToggleExtraObjectButtons() {
    TvlToolBar *objects = toolBars_[3];
    for (QWidget *child : objects->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        auto *button = dynamic_cast<TvlTBButton *>(child);
        if (button == nullptr || button->objectName() == QLatin1String("OB1")) continue;
        button->setVisible(button->isHidden());
        button->setGeometry(kParkedButtonBounds);
    }
    objects->FitToContent();
    if (objects->IsFloating() && objects->FloatWindow() != nullptr)
        objects->FloatWindow()->SetClientSize(objects->width(), objects->height());
}

void TvlDesignerForm::PgB1Click() {
    if (Report() == nullptr || (DesignLockFlags & dlAddPage) != 0) return;
    TvlPages &pages = Report()->Pages();
    CheckTemplatePageCount(pages.Count() + 1);
    TvlPage *page = pages.Add();
    page->MakeUniqueName();
    // The page options run on the new page before anything shows it; cancelled, it goes again
    // and nothing has changed.
    const std::optional<TvlPageOptions> options = AskPageOptions(*page, prefs_.UnlimitedHeight);
    CommandSucceeded = options.has_value();
    if (!options) {
        pages.Delete(pages.IndexOf(page));
        return;
    }
    // No undo step; one notice shows the new page with its tab.
    TvlDocumentChange change(Document(), std::nullopt, {});
    change.Notice().Parts = chPages;
    ApplyPageOptions(*page, *options);
    ShowPage(pages.Count() - 1);
}

void TvlDesignerForm::PgB4Click() {
    if (Report() == nullptr || (DesignLockFlags & dlAddPage) != 0) return;
    TvlPages &pages = Report()->Pages();
    CheckTemplatePageCount(pages.Count() + 1);
    TvlDocumentChange change(Document(), std::nullopt, {});
    change.Notice().Parts = chPages;
    TvlPage *page = pages.Add();
    page->MakeUniqueName();
    page->PageType = ptDialog;
    ShowPage(pages.Count() - 1);
}

void TvlDesignerForm::PgB2Click() {
    if (Report() == nullptr || Report()->Pages().Count() <= 1) return;
    const int answer = ShowMessageBox(LoadResourceText(kRemovePageTextId), LoadResourceText(kConfirmTextId),
                                      mbYesNo | mbIconQuestion);
    if (answer == idYes) RemoveCurrentPage(document_.PageIndex());
}

void TvlDesignerForm::RemoveCurrentPage(int index) {
    if (Report() == nullptr || (DesignLockFlags & dlDeletePage) != 0) return;
    // No undo step: the notice goes once the page is gone and the tabs follow it.
    TvlDocumentChange change(Document(), std::nullopt, {});
    change.Notice().Parts = chPages;
    TvlPages &pages = Report()->Pages();
    if (index >= 0 && index < pages.Count()) {
        // The objects go either way: nothing may stay selected or current on them.
        document_.ClearSelection();
        if (pages.Count() == 1) {
            pages.Page(index)->Clear();
            change.Notice().Parts |= chPage;
        } else {
            pages.Delete(index);
            RemovePageRefs(pages, index);
            ShowPage(0);
        }
    }
    // Page indexes in the undo steps no longer fit.
    document_.ForgetObjects();
}

void TvlDesignerForm::DropPageTab(int target) {
    if (Report() == nullptr) return;
    TvlPages &pages = Report()->Pages();
    const int current = document_.PageIndex();
    if (!IsPageMoveDrop(current, target, pages.Count())) return;
    // No undo step; the notice puts the tabs in step and shows the moved page where it went.
    TvlDocumentChange change(Document(), std::nullopt, {});
    change.Notice().Parts = chPages;
    MovePageRefs(pages, current, target);
    pages.Move(current, target);
    // Page indexes in the undo steps no longer fit.
    document_.ForgetObjects();
    ShowPage(target);
}

}  // namespace vl
