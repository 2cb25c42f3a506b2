#include "engine/script/compiler.h"
#include "engine/script/runner.h"

// The one place where the interpreter reaches the compiler; the runner itself reads only
// compiled lines.
namespace vl {

void TvlInterpretator::CompileScript(const rtl::TStringList &source, rtl::TStringList &compiled,
                                     rtl::TStringList &errors) {
    vl::CompileScript(source, compiled, errors);
}

}  // namespace vl
