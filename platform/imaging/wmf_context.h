#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/imaging/wmf_record_reader.h"

// The part of the device context that the replay of an old metafile follows itself: how logical
// units map to the device, the selected pen and the character set of the selected font. The
// enhanced metafile's player keeps its own context from the records the replay writes; the
// replay needs these to choose the frame, to put the pen back after a pattern fill and to decode
// text, and it saves and restores them at the same records as the player does.
namespace rtl::wmf {

// The mapping mode a program sets up to play a placeable metafile (SETMAPMODE's number): the
// window stretched onto the viewport.
inline constexpr uint16_t kMapModeAnisotropic = 8;

// The window and the viewport stay within ±(2^31 − 1): their values are written as 32-bit fields,
// and negating one never overflows.
struct TMapping {
    uint16_t Mode = kMapModeAnisotropic;
    TPoint32 WindowOrg;
    TPoint32 WindowExt{1, 1};
    TPoint32 ViewportOrg;
    TPoint32 ViewportExt{1, 1};
};

struct TDrawingState {
    TMapping Mapping;
    uint32_t Pen = 0;  // the selected pen's handle in the enhanced metafile, 0 for the stock one
    uint8_t Charset = 0;
};

class TWmfContext {
public:
    // More saved states at once than this is not a drawing but a damaged file.
    static constexpr std::size_t kMaxSavedStates = 4096;

    explicit TWmfContext(const TDrawingState &initial) : state_(initial) {}

    TDrawingState &State() { return state_; }
    const TDrawingState &State() const { return state_; }

    // Raises ERecordDamaged beyond kMaxSavedStates.
    void Save();
    // RESTOREDC's number: negative counts back from the last state saved, positive names a
    // saved state from the first (1). The same restore as a count back (-1 the last), which is
    // how an enhanced metafile gives it; nothing when no such state is saved, which GDI refuses.
    std::optional<int32_t> Restore(int16_t which);

private:
    TDrawingState state_;
    std::vector<TDrawingState> saved_;
};

// What a record did to the context.
enum class TContextChange : uint8_t {
    None,     // not a record of the mapping or of saved states
    Refused,  // one, with values GDI refuses (an extent of 0, an unknown mode): nothing changed
    MapMode,
    WindowOrg,
    WindowExt,
    ViewportOrg,
    ViewportExt,
    Saved,
    Restored,
};

struct TContextRecord {
    TContextChange Change = TContextChange::None;
    int32_t RestoredBack = 0;  // for Restored: the states counted back, negative
};

// Applies a record that sets the mapping mode, moves or scales the window or the viewport, saves
// or restores the state (reading its fields, which raise ERecordDamaged when they do not fit).
TContextRecord ApplyContextRecord(uint8_t type, TWmfFields &fields, TWmfContext &context);

}  // namespace rtl::wmf
