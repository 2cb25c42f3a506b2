/*
 * Builds the launcher window at fixed pixel positions and hands each control's event to a
 * TvlLauncher, which the constructor creates over a ReportOperations adapter wrapped around the
 * form's own TvlReport. The picture and the frame around it both start the designer, the six
 * template buttons pass their number 1 .. 6, and the two web buttons read their addresses from the
 * settings. A pointer move over the picture or the frame turns the frame blue, and a move over the
 * bare form turns it white again, so the hover state is held only in the frame's brush. The
 * launcher reports its errors back through ShowError.
 */
#include "shell/main_form.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include "designer/window/designer_component.h"
#include "engine/report/report.h"
#include "platform/codepage.h"
#include "platform/settings.h"
#include "preview/controls/placement.h"
#include "preview/controls/speed_button.h"
#include "shell/launcher_pictures.h"

namespace vl {

namespace {

constexpr int kClientWidth_px = 601;
constexpr int kClientHeight_px = 227;
constexpr int kFontHeight_px = 12;  // 9 point at 96 dpi
constexpr int kButtonWidth_px = 105;
constexpr int kButtonHeight_px = 41;
// Three columns: CreateTemplateButtons takes the column from index % 3 and the row from index / 3,
// so template 5 (index 4) sits at left 344, top 88.
constexpr int kButtonLefts_px[] = {224, 344, 464};
constexpr int kButtonTops_px[] = {32, 88};
// The web buttons take a third row and use the first and third columns.
constexpr int kWebButtonTop_px = 152;

// The frame around the picture: light blue while the pointer is over the
// picture, else white.
const QColor kShapeHoverColor(0xA6, 0xCA, 0xF0);  // $F0CAA6
const QColor kShapeIdleColor(0xFF, 0xFF, 0xFF);

const QString kDesignHint = QStringLiteral("信封设计");

}  // namespace

// Forwards each launcher operation unchanged to the report. It keeps a reference, and it can do so
// because operations_ is declared after vlReport1_ and is therefore destroyed first.
class TFormMain::ReportOperations : public TvlLauncherReport {
public:
    explicit ReportOperations(TvlReport &report) : report_(report) {}
    bool LoadFromFile(const std::string &fileName) override { return report_.LoadFromFile(fileName); }
    void ResetToUntitled() override { report_.ResetToUntitled(); }
    bool PrepareReport() override { return report_.PrepareReport(); }
    void PrepareAndPreview() override { report_.PrepareAndPreview(); }
    int RunDesigner() override { return report_.RunDesigner(); }

private:
    TvlReport &report_;
};

// A rectangle with a black pen and a coloured brush, as the shape control draws
// it.
class TFormMain::ShapeFrame : public QWidget {
public:
    // Tracking makes move events arrive without a button held, which the hover colour depends on.
    explicit ShapeFrame(QWidget *parent) : QWidget(parent) { setMouseTracking(true); }

    std::function<void()> OnMouseDown;
    std::function<void()> OnMouseMove;

    void SetBrushColor(const QColor &color) {
        // Moves come in quick succession, so an unchanged colour causes no repaint.
        if (color == brush_) return;
        brush_ = color;
        update();
    }
    QColor BrushColor() const { return brush_; }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.setPen(Qt::black);
        painter.setBrush(brush_);
        // The extent is one less than the size, so the right and bottom lines of the one-pixel pen
        // fall inside the widget.
        painter.drawRect(0, 0, width() - 1, height() - 1);
    }
    void mousePressEvent(QMouseEvent *) override {
        if (OnMouseDown) OnMouseDown();  // any button
    }
    void mouseMoveEvent(QMouseEvent *) override {
        if (OnMouseMove) OnMouseMove();
    }

private:
    QColor brush_ = kShapeIdleColor;
};

class TFormMain::DesignPicture : public QLabel {
public:
    explicit DesignPicture(QWidget *parent) : QLabel(parent) { setMouseTracking(true); }

    std::function<void()> OnClick;
    std::function<void()> OnMouseMove;

protected:
    void mousePressEvent(QMouseEvent *event) override { pressed_ = event->button() == Qt::LeftButton; }
    // A click: the left button goes down and comes up again over the picture.
    void mouseReleaseEvent(QMouseEvent *event) override {
        // A click needs a left press that began here and a left release still inside the picture;
        // dragging out before the release cancels it.
        const bool click =
            pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
        pressed_ = false;
        if (click && OnClick) OnClick();
    }
    void mouseMoveEvent(QMouseEvent *) override {
        if (OnMouseMove) OnMouseMove();
    }

private:
    bool pressed_ = false;
};

TFormMain::TFormMain(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      vlReport1_(std::make_unique<TvlReport>()),
      vlDesigner1_(std::make_unique<TvlDesigner>()) {
    vlReport1_->SetName("vlReport1");
    vlDesigner1_->SetName("vlDesigner1");
    // The relative "Vlf" resolves against the current folder, which PrepareUserTemplates set to
    // the user's data folder at start-up.
    vlDesigner1_->OpenDir = "Vlf";
    vlDesigner1_->SaveDir = "Vlf";
    // File > New... lists the envelopes copied there as templates with a description.
    vlDesigner1_->TemplateDir = "Vlf";
    vlReport1_->InitialZoom = pzDefault;
    vlReport1_->PreviewButtons = PreviewButtonBit(pbZoom) | PreviewButtonBit(pbLoad) |
                                 PreviewButtonBit(pbSave) | PreviewButtonBit(pbPrint) |
                                 PreviewButtonBit(pbFind) | PreviewButtonBit(pbHelp) |
                                 PreviewButtonBit(pbExit);
    vlReport1_->RebuildPrinter = false;
    // Made before launcher_, which keeps a reference to it.
    operations_ = std::make_unique<ReportOperations>(*vlReport1_);
    launcher_ = std::make_unique<TvlLauncher>(
        *operations_, [](const QUrl &url) { return QDesktopServices::openUrl(url); },
        [this](const std::string &message) { ShowError(message); });

    setObjectName("FormMain");
    setWindowTitle(QStringLiteral("Corvane信封打印软件"));
    QFont font(QStringLiteral("宋体"));
    font.setPixelSize(kFontHeight_px);
    setFont(font);
    setFixedSize(kClientWidth_px, kClientHeight_px);
    // Without tracking, the form would get no plain moves and the frame could not be turned white
    // again.
    setMouseTracking(true);

    // The frame is created before the picture, so the picture stacks above it and leaves a border
    // of about 15 pixels (left 15, top 16, right 14, bottom 15) that responds to the frame's own
    // events.
    shape1_ = new ShapeFrame(this);
    shape1_->setGeometry(32, 32, 169, 161);
    shape1_->setCursor(Qt::PointingHandCursor);
    shape1_->setToolTip(kDesignHint);
    // The frame starts the designer on a press of any button, while the picture waits for a
    // complete left click.
    shape1_->OnMouseDown = [this] { launcher_->RunDesigner(); };
    shape1_->OnMouseMove = [this] { SetShapeHover(true); };

    image1_ = new DesignPicture(this);
    image1_->setGeometry(47, 48, 140, 130);
    image1_->setPixmap(QPixmap::fromImage(LauncherDesignPicture()));
    image1_->setCursor(Qt::PointingHandCursor);
    image1_->setToolTip(kDesignHint);
    image1_->OnClick = [this] { launcher_->RunDesigner(); };
    image1_->OnMouseMove = [this] { SetShapeHover(true); };

    CreateTemplateButtons();
    CreateWebButtons();

    // Centred on the desktop.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect desktop = screen->availableGeometry();
        // A move by half the fixed size from the centre; an available area of 1920 x 1040 at (0,
        // 0) has its centre at (959, 519), which gives a top-left of (659, 406).
        move(desktop.center() - QPoint(kClientWidth_px / 2, kClientHeight_px / 2));
    }
}

TFormMain::~TFormMain() = default;

void TFormMain::CreateTemplateButtons() {
    static const char *const kCaptions[kLauncherTemplateCount] = {
        "信封模板（一）", "信封模板（二）", "信封模板（三）",
        "信封模板（四）", "信封模板（五）", "信封模板（六）",
    };
    for (int number = 1; number <= kLauncherTemplateCount; ++number) {
        const int index = number - 1;
        TvlSpeedButton *button = CreateButton(QString::fromUtf8(kCaptions[index]), kButtonLefts_px[index % 3],
                                              kButtonTops_px[index / 3]);
        // number is captured by value, so each button keeps its own template number.
        button->OnClick = [this, number] { launcher_->RunTemplate(number); };
    }
}

void TFormMain::CreateWebButtons() {
    TvlSpeedButton *home = CreateButton(QStringLiteral("访问主页"), kButtonLefts_px[0], kWebButtonTop_px);
    home->SetGlyph(LauncherHomePageGlyph());
    home->OnClick = [this] { OpenWebPage(true); };
    TvlSpeedButton *relate = CreateButton(QStringLiteral("相关推荐"), kButtonLefts_px[2], kWebButtonTop_px);
    relate->SetGlyph(LauncherRelateGlyph());
    relate->OnClick = [this] { OpenWebPage(false); };
}

TvlSpeedButton *TFormMain::CreateButton(const QString &caption, int leftPx, int topPx) {
    auto *button = new TvlSpeedButton(this);
    button->setGeometry(leftPx, topPx, kButtonWidth_px, kButtonHeight_px);
    button->SetCaption(caption);
    button->setCursor(Qt::PointingHandCursor);
    button->Loaded();
    return button;
}

void TFormMain::mouseMoveEvent(QMouseEvent *event) {
    // The frame and the picture handle their own move events without passing them on, so this only
    // runs over the bare form.
    SetShapeHover(false);
    QWidget::mouseMoveEvent(event);
}

void TFormMain::SetShapeHover(bool hover) {
    shape1_->SetBrushColor(hover ? kShapeHoverColor : kShapeIdleColor);
}

// The addresses are read at each press, so a changed setting takes effect at
// once.
void TFormMain::OpenWebPage(bool homePage) {
    // The settings are opened anew for each press and closed by the unique_ptr when the method
    // returns.
    const std::unique_ptr<rtl::TSettings> settings = rtl::OpenSettings(RegistryRootPath);
    const TvlLauncherWebPages pages = ReadLauncherWebPages(*settings);
    launcher_->OpenWebPage(homePage ? pages.HomePage : pages.RelatePage);
}

void TFormMain::ShowError(const std::string &message) {
    QMessageBox::critical(this, QGuiApplication::applicationDisplayName(), rtl::ToQString(message));
}

}  // namespace vl
