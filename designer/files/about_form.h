#pragma once

#include <QDialog>
#include <QLabel>
#include <QPoint>
#include <QString>
#include <QUrl>
#include <functional>
#include <vector>

class QPushButton;

// The about box of the program: its name and version, its web pages and e-mail addresses.
// Links open through a seam, the desktop's URL handler in the program and a recorder in tests.
namespace vl {

inline constexpr char kProgramName[] = "Tessoline";
inline constexpr char kProgramVersion[] = "1.0";

// What a link label's tag means: 1 an e-mail address, 2 a web address, 3 the program's page.
inline constexpr int kMailLinkTag = 1;
inline constexpr int kWebLinkTag = 2;
inline constexpr int kPictureLinkTag = 3;

// The URL a click on a link with `tag` and `text` opens; an empty URL for any other tag.
QUrl AboutLinkUrl(int tag, const QString &text);

// Opens a URL; starts as QDesktopServices::openUrl.
using TvlUrlOpener = std::function<bool(const QUrl &url)>;
TvlUrlOpener &UrlOpener();

// A label that opens its link on a click: underlined while the mouse is over it and shifted one
// pixel right and down while the left button holds it.
class TvlLinkLabel : public QLabel {
public:
    TvlLinkLabel(int tag, const QString &text, QWidget *parent);
    int Tag() const { return tag_; }
    void SetUnderlined(bool underlined);
    bool Underlined() const { return font().underline(); }

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int tag_;
    bool pressed_ = false;
};

class TvlAboutForm : public QDialog {
public:
    explicit TvlAboutForm(QWidget *parent = nullptr);

    void Localize();
    const std::vector<TvlLinkLabel *> &Links() const { return links_; }
    QPushButton *OkButton() const { return button1_; }

protected:
    // The window is dragged by any point of it that is not a link or a button.
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::vector<TvlLinkLabel *> links_;  // the four text links and the picture
    QPushButton *button1_ = nullptr;
    bool dragging_ = false;
    QPoint dragOffset_;
};

// Shows the about box through the designer's dialog seam.
void ShowAboutBox(QWidget *parent);

}  // namespace vl
