#pragma once

#include <QWidget>
#include <memory>

#include "shell/launcher.h"

// TFormMain: the launcher window. A picture framed by a shape opens the designer, six buttons
// print the six envelope templates through the preview, two buttons open web pages. What each
// button does is TvlLauncher's; the window holds the report component and wires the controls.
namespace vl {

class TvlDesigner;
class TvlReport;
class TvlSpeedButton;

class TFormMain : public QWidget {
public:
    explicit TFormMain(QWidget *parent = nullptr);
    ~TFormMain() override;

    TvlReport &Report() { return *vlReport1_; }
    TvlDesigner &Designer() { return *vlDesigner1_; }

protected:
    // The pointer over the bare form: the frame around the picture turns white again.
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    class ReportOperations;
    class ShapeFrame;
    class DesignPicture;

    void CreateTemplateButtons();
    void CreateWebButtons();
    TvlSpeedButton *CreateButton(const QString &caption, int leftPx, int topPx);
    void SetShapeHover(bool hover);
    void OpenWebPage(bool homePage);
    void ShowError(const std::string &message);

    std::unique_ptr<TvlReport> vlReport1_;
    std::unique_ptr<TvlDesigner> vlDesigner1_;
    std::unique_ptr<ReportOperations> operations_;
    std::unique_ptr<TvlLauncher> launcher_;
    ShapeFrame *shape1_ = nullptr;
    DesignPicture *image1_ = nullptr;
};

}  // namespace vl
