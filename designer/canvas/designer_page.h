#pragma once

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QImage>
#include <QRegion>
#include <QWidget>
#include <functional>
#include <vector>

#include "designer/canvas/page_layout.h"
#include "designer/canvas/page_paint.h"

// TvlDesignerPage: the canvas on which the designer shows its current page, inside the page
// area of the designer window or filling the window of a dialog page. It draws into a backing
// image of its visible part only and copies that to the screen: feedback drawn with Xor and
// Not needs an image to draw on, and a page three page heights tall then costs no more memory
// than the window. Feedback is drawn into the image and erased by drawing it again, never by
// repainting the objects. The canvas keeps the selection's handles itself: it notes each dot it
// draws, erases exactly those before it draws anything over them, and shows the handles of the
// selection as the document tells it of a new one.
namespace vl {

class TvlDesignDocument;
class TvlSelection;
class TvlPage;
class TvlView;
struct TvlDesignerPrefs;

// Receives the canvas's mouse events; the mouse editing installs one. Points are canvas
// coordinates in layout pixels.
class TvlCanvasMouseHandler {
public:
    virtual ~TvlCanvasMouseHandler() = default;
    virtual void MousePressed(QMouseEvent &event) = 0;
    virtual void MouseMoved(QMouseEvent &event) = 0;
    virtual void MouseReleased(QMouseEvent &event) = 0;
    virtual void MouseDoubleClicked(QMouseEvent &event) = 0;
    virtual void MouseLeft() = 0;
    // A drag from another window over the canvas: the handler accepts or ignores the event.
    virtual void DragMoved(QDragMoveEvent &event) { event.ignore(); }
    virtual void DragLeft() {}
    virtual void Dropped(QDropEvent &event) { event.ignore(); }
};

class TvlDesignerPage : public QWidget {
public:
    explicit TvlDesignerPage(QWidget *parent = nullptr);

    // The page shown and the preferences it is drawn with (both owned elsewhere). The canvas of
    // a designer window shows its document's current page, asked for at every drawing, so it
    // never draws a page the document no longer shows; a canvas on its own shows the page given.
    void SetDocument(const TvlDesignDocument *document);
    void SetPage(TvlPage *page);
    TvlPage *Page() const;
    // Another page is shown, or the one shown was read anew: nothing drawn of it stays.
    void PageShown() {
        backing_ = QImage();
        shownHandles_.clear();
    }
    void SetPrefs(const TvlDesignerPrefs *prefs) { prefs_ = prefs; }
    // The designated object of a multi-selection: its bottom-right handle is teal.
    void SetDesignatedObject(std::function<const TvlView *()> designated) {
        designated_ = std::move(designated);
    }
    // The selection whose handles are drawn (owned elsewhere); none: nothing is selected.
    void SetSelection(const TvlSelection *selection) { selection_ = selection; }
    void SetMouseHandler(TvlCanvasMouseHandler *handler) { mouseHandler_ = handler; }
    // While set, placing and painting do nothing. The window never sets it: while a template
    // is read or previewed it shows no page instead (the canvas then has nothing to draw).
    // Whoever times the editing alone (the benches) sets it to leave the painting out.
    bool PaintSuspended = false;
    // While a mouse button is down on the canvas it shows no handles: pressing erases them,
    // releasing draws those of the selection again.
    void SetButtonDown(bool down);
    bool ButtonDown() const { return buttonDown_; }

    // The canvas's size and place for the page and the page area (or the dialog page's window,
    // whose canvas fills its viewport): placed for the scroll bars the page will have.
    void PlacePagePanel(const TvlPageArea &area);
    // Draws the objects up to limit where they meet region (the visible part when empty),
    // the background, margins and, unless a button is down, the handles.
    void DrawPage(int limit = kDrawAllObjects, const QRegion &region = QRegion());
    // Lets every object of the page lay itself out once before the first real drawing.
    void MeasureAllObjects();

    // Feedback on the backing image, shown at once.
    void DrawXorRect(const rtl::TRect &rect);
    void DrawObjectOutline(const TvlView &view);
    void DrawLinePreview(const rtl::TRect &rect);
    void DrawSplitLine(const rtl::TRect &rect);
    // The outlines of the selected objects.
    void DrawOutlines();
    // The selection changed: the handles shown go, and those of the selection are drawn.
    void ShowSelection();

    // The part of the canvas that can be seen (its whole area outside a scroll area).
    QRect VisibleRect() const;
    // The backing image and where it stands on the canvas, for tests.
    const QImage &BackingImage() const { return backing_; }
    QPoint BackingOrigin() const { return backingOrigin_; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    bool CanPaint() const { return Page() != nullptr && !PaintSuspended; }
    TvlPagePaintLook Look() const;
    // True when the backing image still covers the visible part; otherwise it is made anew and
    // the whole visible part drawn.
    bool BackingIsCurrent() const;
    void RebuildBacking();
    void DrawInto(const QRegion &region, int limit);
    // Draws the handles of the selected objects the backing image holds and notes them.
    void DrawHandlesInSight(rtl::TCanvas &canvas);
    // Draws the noted handles again, which erases them.
    void EraseHandles(rtl::TCanvas &canvas);
    // Runs a feedback drawing on the backing image and shows the rectangle it touched.
    void DrawFeedback(const QRect &touched, const std::function<void(rtl::TCanvas &)> &draw);
    // What the noted handles cover on the canvas.
    QRect HandlesRect() const;

    TvlPage *page_ = nullptr;
    const TvlDesignDocument *document_ = nullptr;
    const TvlSelection *selection_ = nullptr;
    const TvlDesignerPrefs *prefs_ = nullptr;
    std::function<const TvlView *()> designated_;
    TvlCanvasMouseHandler *mouseHandler_ = nullptr;
    QImage backing_;
    QPoint backingOrigin_;
    bool buttonDown_ = false;
    // The handle dots drawn on the backing image and not erased yet.
    std::vector<TvlHandleDot> shownHandles_;
};

}  // namespace vl
