/*
 * Creates report objects. NewReportObject gets a view from NewObjectOfCode, which chooses the
 * class by type code and sends the add-in code to NewAddInObject. It then gives each object it
 * receives the next ID. A null result takes no ID, and neither does a throw, so ObjectIDCounter
 * moves only for objects that were actually made.
 */
#include "engine/report/object_factory.h"

#include "engine/globals.h"
#include "engine/memo/memo_view.h"
#include "engine/objects/band_view.h"
#include "engine/objects/line_view.h"
#include "engine/objects/subreport_view.h"
#include "engine/picture/picture_view.h"
#include "engine/registration.h"

namespace vl {

namespace {

std::unique_ptr<TvlView> NewAddInObject(const std::string &className) {
    // IndexOf gives -1 when no registered entry has this exact name; an entry that has no Create
    // function counts as missing too.
    int row =
        AddInObjects.IndexOf([&](const TvlAddInObjectInfo &info) { return info.ClassName == className; });
    if (row < 0 || !AddInObjects[row].Create) {
        ErrorFlag = true;
        ErrorMessage += className + "\r";
        throw EMissingClassError(ErrorMessage);
    }
    std::unique_ptr<TvlView> view(AddInObjects[row].Create());
    // Create may return null; that null passes through NewReportObject without taking an ID.
    if (view) view->TypeCode = otAddIn;
    return view;
}

std::unique_ptr<TvlView> NewObjectOfCode(uint8_t typeCode, const std::string &className) {
    switch (typeCode) {
        case otText:
            return std::make_unique<TvlMemoView>();
        case otPicture:
            return std::make_unique<TvlPictureView>();
        case otBand:
            return std::make_unique<TvlBandView>();
        case otSubReport:
            return std::make_unique<TvlSubReportView>();
        case otLine:
            return std::make_unique<TvlLineView>();
        case otAddIn:
            return NewAddInObject(className);
        default:
            return nullptr;
    }
}

}  // namespace

std::unique_ptr<TvlView> NewReportObject(uint8_t typeCode, const std::string &className) {
    std::unique_ptr<TvlView> view = NewObjectOfCode(typeCode, className);
    if (view) view->ID = ObjectIDCounter++;
    return view;
}

}  // namespace vl
