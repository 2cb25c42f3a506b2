#pragma once

#include <QImage>
#include <QWidget>
#include <string>

#include "designer/controls/flat_combo.h"
#include "designer/controls/recent_fonts.h"

class QLabel;

// The font box of the designer's text toolbar: the installed families (Linux has no separate
// printer fonts, so the screen's list is the whole list), a mark beside scalable ones, a
// sample of the highlighted family beside the open list and the recently chosen families on
// top.
namespace vl {

// The 15 x 12 mark of a scalable font, transparent around the letters.
QImage TrueTypeMark();

// The sample window beside the open list: the family's name in that family at 18 points.
class TvlFontPreview : public QWidget {
public:
    static constexpr int kWidth_px = 200;
    static constexpr int kHeight_px = 50;

    explicit TvlFontPreview(QWidget *owner);
    void ShowFamily(const QString &family);
    QString Family() const;

private:
    QLabel *panel_ = nullptr;
};

class TvlFontComboBox : public TvlCustomComboBox {
public:
    explicit TvlFontComboBox(QWidget *parent = nullptr);
    ~TvlFontComboBox() override;

    bool ShowMRU() const { return fonts_.ShowMRU(); }
    void SetShowMRU(bool value);
    const std::string &MRURegKey() const { return mruRegKey_; }
    // An empty key sets the default again.
    void SetMRURegKey(const std::string &key);

    // Fills the list again (also when the installed fonts change); the box keeps its text
    // when the family is still there, else shows the first item.
    void Reload();
    int MruCount() const { return fonts_.MruCount(); }
    const RecentFonts &Fonts() const { return fonts_; }
    bool IsScalable(int index) const;
    TvlFontPreview *Preview() const { return preview_; }

protected:
    void DrawEditArea(QPainter &painter, int itemIndex, const QRect &rect) override;
    void ListDroppedDown() override;
    void ListClosed() override;
    void ItemPicked() override;
    void UpdateItemHeight() override;

private:
    class ItemDelegate;
    void FillFontList();
    void Highlighted(int index);

    RecentFonts fonts_;
    std::string mruRegKey_ = kRecentFontsKey;
    QImage mark_;
    TvlFontPreview *preview_ = nullptr;
    bool updating_ = false;
};

}  // namespace vl
