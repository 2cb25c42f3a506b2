#pragma once

#include <QRectF>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/imaging/emf_record.h"

class QPainter;

// A metafile made ready to draw: its records framed and played once to find any that is
// damaged, then played by the program's own player (emf_player.h) onto whatever painter
// draws it (screen, printer, PDF), as vectors and text. An old placeable metafile is first
// replayed into the records of an enhanced one. A metafile that cannot be played keeps its
// reason, and its owner draws the framed placeholder instead.
namespace rtl {

class TMetafileDrawing {
public:
    // The drawing of the metafile's bytes. Pages are rebuilt from their streams whenever they
    // come into view, so the few drawings made last are kept and a repeated metafile is
    // checked (and a failure reported) once.
    static std::shared_ptr<const TMetafileDrawing> Of(const std::vector<uint8_t> &bytes, bool enhanced);

    bool Valid() const { return error_.empty(); }
    // Why the metafile cannot be drawn; empty when it can.
    const std::string &Error() const { return error_; }
    // The metafile's frame stretched onto target (in the painter's coordinates), clipped to it.
    void Render(QPainter &painter, const QRectF &target) const;

    TMetafileDrawing(const std::vector<uint8_t> &bytes, bool enhanced);
    TMetafileDrawing(const TMetafileDrawing &) = delete;
    TMetafileDrawing &operator=(const TMetafileDrawing &) = delete;

private:
    bool Holds(const std::vector<uint8_t> &bytes, bool enhanced) const;

    // The bytes of an old metafile or of one that cannot be drawn; an enhanced one's are
    // the records' own.
    std::vector<uint8_t> source_;
    bool enhanced_ = false;
    std::unique_ptr<const emf::TRecords> records_;
    // The part of the metafile's device space that is stretched onto the target.
    QRectF frame_;
    std::string error_;
};

}  // namespace rtl
