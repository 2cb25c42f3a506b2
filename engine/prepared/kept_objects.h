#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

// Objects kept by kind for drawing prepared pages one after the other. A print job draws each
// page once from its records; making and freeing every text of every page cost a fifth of
// printing a list. The objects of a page drawn that way go back here when it is drawn, and the
// next page reads its records into them.
//
// Only texts and lines are kept: a record of theirs sets every field their drawing reads, from
// the first page stream version whose object records carry all the fields (24). Other kinds,
// older streams and objects edited anywhere else are made afresh as before.
namespace vl {

class TvlPage;
class TvlView;

class TvlKeptObjects {
public:
    // The first page stream version whose object records set all the fields of the object.
    static constexpr int kFirstWholeRecordVersion = 24;

    TvlKeptObjects();
    ~TvlKeptObjects();
    TvlKeptObjects(const TvlKeptObjects &) = delete;
    TvlKeptObjects &operator=(const TvlKeptObjects &) = delete;

    // A kept object of the kind, ready for a record of the stream version, or null when none
    // is kept (or the kind or version is not one kept objects may read).
    std::unique_ptr<TvlView> Take(uint8_t typeCode, int streamVersion);
    // Takes back the objects of a page that was built only to be drawn; the page is left empty.
    void GiveBack(TvlPage &page);
    void Clear();

private:
    static int Slot(uint8_t typeCode);

    std::array<std::vector<std::unique_ptr<TvlView>>, 2> kept_;
};

}  // namespace vl
