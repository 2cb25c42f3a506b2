#include "engine/data/band_dataset.h"

#include <memory>

#include "engine/utils.h"
#include "platform/rtl_number.h"

namespace vl {

void ResolveBandDataSet(const rtl::TComponent *home, const std::string &text, TvlDataset *&dataSet,
                        bool &created) {
    dataSet = nullptr;
    if (!text.empty() && text[0] >= '1' && text[0] <= '9') {
        auto counter = std::make_unique<TvlUserDataset>();
        counter->SetRangeEnd(TRangeEnd::reCount);
        counter->SetRangeEndCount(rtl::StrToInt(text));
        counter->Start();
        dataSet = counter.release();
        created = true;
        return;
    }
    // The band takes the source only once it has started: one that fails to start (no
    // dataset, a statement the database refuses) raises, and the band keeps none to finish.
    TvlDataset *found = rtl::ComponentAs<TvlDataset>(FindComponentByPath(home, text));
    if (found) found->Start();
    dataSet = found;
}

}  // namespace vl
