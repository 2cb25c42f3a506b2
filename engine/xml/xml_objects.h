#pragma once

#include <cstdint>

#include "platform/stream.h"

namespace rtl {
class TComponent;
}

// The object elements of the XML template export, one writer per object kind, chosen by the
// object's class. Text, picture, line, subreport, dialog control and add-in objects begin with
// the common attributes; bands write their own set under an element named for the band type.
namespace vl {

class TvlView;

// Writes the object's element ("/>"-ended); a band type the exported format lacks writes
// nothing. leftShift_units is taken off the written left position only (report pages place
// objects from the left print limit); `home` is the container whose datasets a picture's
// field reference names.
void WriteXmlObject(rtl::TStream &stream, const TvlView &view, int32_t leftShift_units,
                    const rtl::TComponent *home);

// The element name of a band type; null for the types the exported format has no band for.
const char *XmlBandElementName(int bandType);

// The bit sets of the exported format.
int XmlFrameLines(uint16_t frameTyp);
int XmlRestrictions(uint16_t restrictions);
int XmlBandAlign(uint8_t bandAlign);

}  // namespace vl
