#pragma once

#include <cstdint>
#include <vector>

#include "platform/stream.h"

// A copy of the template that the preparation run and the designer on a prepared page take
// before they change the template, and read back afterwards. Reading makes new objects, which
// would get new IDs; the copy gives each object read back the ID of the object saved at its
// place, so that what a designer holds by ID (its undo steps, its selection) still finds it.
// IDs are run-time only: they are never written into the copy or any file.
namespace vl {

class TvlReport;

class TvlTemplateCopy {
public:
    // Saves the report's template (into memory: no password is asked when it is read back).
    explicit TvlTemplateCopy(TvlReport &report);
    TvlTemplateCopy(const TvlTemplateCopy &) = delete;
    TvlTemplateCopy &operator=(const TvlTemplateCopy &) = delete;

    // Reads the template back and puts the saved IDs on its objects; the result is the
    // report's LoadFromStream result.
    bool Restore();

private:
    TvlReport &report_;
    rtl::TMemoryStream stream_;
    std::vector<std::vector<int32_t>> objectIDs_;  // per template page, in object order
};

}  // namespace vl
