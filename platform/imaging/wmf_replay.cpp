#include "platform/imaging/wmf_replay.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" {
#include <uemf.h>
#include <uwmf.h>
}

#include "platform/imaging/graphic.h"
#include "platform/imaging/wmf_context.h"
#include "platform/imaging/wmf_device_frame.h"
#include "platform/imaging/wmf_emf_writer.h"
#include "platform/imaging/wmf_record_reader.h"
#include "platform/imaging/wmf_record_replay.h"

namespace rtl::wmf {

namespace {

constexpr uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr std::size_t kPlaceableBytes = 22;
constexpr std::size_t kMetaHeaderBytes = 18;
constexpr int kDefaultUnitsPerInch = 1440;

[[noreturn]] void Fail(const std::string &message) {
    throw EInvalidGraphic("Metafile: " + message);
}

// A record's name for the messages: libuemf's, without its prefix ("POLYPOLYGON").
std::string RecordName(uint16_t function) {
    const std::string name = U_wmr_names(function & 0xFF);
    return name.rfind("U_WMR_", 0) == 0 ? name.substr(6) : name;
}

std::string Place(int number, std::size_t at) {
    return "record " + std::to_string(number) + " at byte " + std::to_string(at);
}

struct TPlaceable {
    int16_t Left = 0, Top = 0, Right = 0, Bottom = 0;  // the box, in logical units
    int UnitsPerInch = kDefaultUnitsPerInch;
    std::size_t RecordsAt = 0;
};

// The placeable header (key, handle, box, units per inch, reserved, checksum), then the
// metafile's own header, whose size in words tells where the records start.
TPlaceable ReadHeaders(const std::vector<uint8_t> &wmf) {
    if (wmf.size() < kPlaceableBytes + kMetaHeaderBytes || LoadField<uint32_t>(wmf.data()) != kPlaceableKey)
        Fail("the placeable metafile's header is damaged");
    TPlaceable header;
    header.Left = LoadField<int16_t>(wmf.data() + 6);
    header.Top = LoadField<int16_t>(wmf.data() + 8);
    header.Right = LoadField<int16_t>(wmf.data() + 10);
    header.Bottom = LoadField<int16_t>(wmf.data() + 12);
    if (const uint16_t inch = LoadField<uint16_t>(wmf.data() + 14)) header.UnitsPerInch = inch;
    const std::size_t headerBytes = 2 * std::size_t{LoadField<uint16_t>(wmf.data() + kPlaceableBytes + 2)};
    if (headerBytes < kMetaHeaderBytes || headerBytes > wmf.size() - kPlaceableBytes)
        Fail("the placeable metafile's header is damaged");
    header.RecordsAt = kPlaceableBytes + headerBytes;
    return header;
}

// Each record after the headers up to the end record (or the end of the bytes), its size checked
// against the bytes left first. A record whose fields do not fit it raises EInvalidGraphic with
// its place.
template <typename Visit>
void ForEachRecord(const std::vector<uint8_t> &wmf, std::size_t from, Visit visit) {
    int number = 0;
    for (std::size_t at = from; at < wmf.size(); ++number) {
        const std::size_t left = wmf.size() - at;
        if (left < TWmfFields::kHeaderBytes) Fail(Place(number, at) + " is cut short");
        const uint64_t size = 2 * uint64_t{LoadField<uint32_t>(wmf.data() + at)};
        if (size < TWmfFields::kHeaderBytes || size > left)
            Fail(Place(number, at) + " gives a size of " + std::to_string(size) + " bytes that does not fit");
        TWmfFields fields(wmf.data() + at, static_cast<std::size_t>(size));
        const auto type = static_cast<uint8_t>(fields.Function() & 0xFF);
        if (type == U_WMR_EOF) return;
        try {
            visit(type, fields);
        } catch (const ERecordDamaged &damage) {
            Fail(Place(number, at) + " (" + RecordName(fields.Function()) + ") " + damage.what());
        }
        at += static_cast<std::size_t>(size);
    }
}

TReplayedWmf Replay(const std::vector<uint8_t> &wmf) {
    const TPlaceable header = ReadHeaders(wmf);
    // The playing program's mapping: the box as the window, in a viewport of the box's size.
    TDrawingState initial;
    initial.Mapping.WindowOrg = {header.Left, header.Top};
    initial.Mapping.WindowExt = {header.Right - header.Left, header.Bottom - header.Top};
    initial.Mapping.ViewportExt = {std::max(1, std::abs(initial.Mapping.WindowExt.X)),
                                   std::max(1, std::abs(initial.Mapping.WindowExt.Y))};

    // The frame is the window in effect after the last record, which a first pass follows.
    TWmfContext reference(initial);
    ForEachRecord(wmf, header.RecordsAt,
                  [&](uint8_t type, TWmfFields &fields) { ApplyContextRecord(type, fields, reference); });
    const TDeviceFrame device(reference.State().Mapping);
    if (device.Empty()) Fail("the metafile's window is empty");
    if (!device.FitsInt32())
        Fail("the metafile's window lies outside the coordinates of an enhanced metafile");

    TEmfRecordWriter out;
    TWmfRecordReplay replay(out, initial, device);
    TReplayedWmf result;
    try {
        replay.Start();
        ForEachRecord(wmf, header.RecordsAt,
                      [&](uint8_t type, TWmfFields &fields) { replay.Record(type, fields); });
        const int boxWidth = header.Right - header.Left;
        const int boxHeight = header.Bottom - header.Top;
        result.Emf = out.Finish(device.Header(boxWidth, boxHeight, header.UnitsPerInch, replay.Handles()));
    } catch (const ERecordDamaged &damage) {
        // Only the writer's limit reaches here: a record's damage is named with its place above.
        Fail(damage.what());
    }
    result.Frame = device.Frame();
    return result;
}

}  // namespace

}  // namespace rtl::wmf

namespace rtl {

TReplayedWmf EmfFromWmf(const std::vector<uint8_t> &wmf) {
    return wmf::Replay(wmf);
}

}  // namespace rtl
