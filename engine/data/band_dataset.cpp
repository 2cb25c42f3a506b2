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
    dataSet = rtl::ComponentAs<TvlDataset>(FindComponentByPath(home, text));
    if (dataSet) dataSet->Start();
}

}  // namespace vl
