#!/usr/bin/env bash
# Rebuilds the corpus of real metafiles that tests/platform/imaging/real_metafile_fidelity_test.cpp
# draws: tests/platform/imaging/real_metafiles/ (see the README.md there).
#
# For the tests only: neither CI nor the build runs it, and the program does not depend on the
# writers it drives. It needs, installed by hand on a Debian 12 machine:
#   apt-get install inkscape libreoffice-draw librsvg2-bin python3
#
# Every source in real_metafiles/sources/ is made ready the same way (its page scaled to the size
# the picture is drawn at, and a white rectangle over the whole page, so that LibreOffice's
# picture covers the page and not only the drawing's own bounds), then written by the selected
# programs as EMF and WMF. The reference of each metafile is the ready source rendered by
# rsvg-convert on white, at the metafile's own size at 96 dpi and with the page where the
# metafile puts it. corpus.tsv lists, per metafile, its source, writer, the page's place in the
# picture and the picture's size; the test reads it.
#
# Usage: tools/make_metafile_corpus.sh [output folder]   (default: the corpus folder itself)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
corpus=$root/tests/platform/imaging/real_metafiles
out=${1:-$corpus}
sources=$corpus/sources
for tool in inkscape soffice rsvg-convert python3; do
  command -v "$tool" >/dev/null || { echo "make_metafile_corpus: $tool is not installed" >&2; exit 1; }
done

# The writers measure text with the fonts the program and the references use, so that "Arial"
# has the same advances in the metafile as in the reference.
export FONTCONFIG_FILE=$root/resources/fonts/fonts.conf
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/ready" "$work/lo-emf" "$work/lo-wmf" "$out"

# source (in sources/, without .svg) | scale of its page | metafiles to write from it, each
# writer.format: inkscape (text as paths, its default), inkscape-text (text kept as text) or
# libreoffice; emf or wmf. A metafile's name is source.writer.format.
selection=(
  "dashes|1|inkscape.emf inkscape.wmf libreoffice.emf"
  "hairlines|1|inkscape.emf libreoffice.emf libreoffice.wmf"
  "labels|1|inkscape-text.emf libreoffice.emf libreoffice.wmf"
  "clipped_image|1|inkscape.emf libreoffice.emf libreoffice.wmf"
  "transparency|1|inkscape.emf libreoffice.emf"
  "gradients|1|inkscape.emf libreoffice.emf"
  "intuos4-8x13|1|inkscape.emf"
  "path-offset-linked|8|inkscape.emf"
  "glass|0.5|libreoffice.emf"
  "tref|1|libreoffice.emf"
)

# The ready source: page scaled, white page rectangle first. Prints "width height" of the page in
# pixels at 96 dpi.
ready() {
  python3 - "$1" "$2" "$3" <<'PY'
import re, sys
source, scale, target = sys.argv[1], float(sys.argv[2]), sys.argv[3]
text = open(source, encoding="utf-8").read()
tag = re.search(r"<svg\b[^>]*>", text, re.S)
head = tag.group(0)
px_per_unit = {"": 1.0, "px": 1.0, "mm": 96 / 25.4, "cm": 96 / 2.54, "in": 96.0, "pt": 96 / 72}
def length(name):
    m = re.search(r'\s%s="([\d.]+)\s*(px|mm|cm|in|pt)?"' % name, head)
    return float(m.group(1)) * px_per_unit[m.group(2) or ""]
width, height = length("width"), length("height")
box = re.search(r'viewBox="([^"]*)"', head)
if box:
    x, y, w, h = (float(v) for v in re.split(r"[\s,]+", box.group(1).strip()))
else:
    x, y, w, h = 0.0, 0.0, width, height
new_head = re.sub(r'\s(width|height|viewBox)="[^"]*"', "", head)
new_head = new_head[:-1].rstrip("/").rstrip() + (
    f' width="{width * scale:g}" height="{height * scale:g}" viewBox="{x:g} {y:g} {w:g} {h:g}">')
page = f'\n<rect x="{x:g}" y="{y:g}" width="{w:g}" height="{h:g}" fill="#ffffff" stroke="none"/>'
open(target, "w", encoding="utf-8").write(text[:tag.start()] + new_head + page + text[tag.end():])
print(f"{width * scale:.4f} {height * scale:.4f}")
PY
}

# The picture's size in pixels at 96 dpi as the program reads the header (EMF: the frame in
# hundredths of a millimetre; WMF: the placeable box), and the page's offset in it: LibreOffice
# draws the page less a margin on every side, Inkscape from the page's top left corner.
picture() {
  python3 - "$1" "$2" "$3" "$4" <<'PY'
import struct, sys
path, writer, page_w, page_h = sys.argv[1], sys.argv[2], float(sys.argv[3]), float(sys.argv[4])
data = open(path, "rb").read()
def muldiv(a, b, c):  # rounds half away from zero, as the program's MulDiv
    q, r = divmod(abs(a * b), abs(c))
    q += 2 * r >= abs(c)
    return q if (a * b >= 0) == (c > 0) else -q
if data[:4] == b"\xd7\xcd\xc6\x9a":
    left, top, right, bottom, upi = struct.unpack("<4hH", data[6:16])
    exact_w, exact_h = (right - left) * 96 / upi, (bottom - top) * 96 / upi
    mm_w, mm_h = muldiv(right - left, 2540, upi), muldiv(bottom - top, 2540, upi)
else:
    left, top, right, bottom = struct.unpack("<4i", data[24:40])
    exact_w, exact_h = (right - left) * 96 / 2540, (bottom - top) * 96 / 2540
    mm_w, mm_h = right - left, bottom - top
w, h = muldiv(mm_w, 96, 2540), muldiv(mm_h, 96, 2540)
ox, oy = ((exact_w - page_w) / 2, (exact_h - page_h) / 2) if writer == "libreoffice" else (0.0, 0.0)
print(f"{w} {h} {ox:.2f} {oy:.2f}")
PY
}

# Inkscape's EMF and WMF writers convert text to paths unless their preference says otherwise;
# a profile of its own keeps the user's untouched.
text_profile=$work/inkscape-text-profile
mkdir -p "$text_profile"
cat >"$text_profile/preferences.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8" standalone="no"?>
<inkscape xmlns:sodipodi="http://sodipodi.sourceforge.net/DTD/sodipodi-0.dtd"
          xmlns:inkscape="http://www.inkscape.org/namespaces/inkscape" version="1">
  <group id="extensions" org.inkscape.output.emf.textToPath="false" org.inkscape.output.wmf.textToPath="false"/>
</inkscape>
XML
default_profile=$work/inkscape-profile
mkdir -p "$default_profile"

declare -A page
lo_inputs=()
for entry in "${selection[@]}"; do
  IFS='|' read -r name scale files <<<"$entry"
  page[$name]=$(ready "$sources/$name.svg" "$scale" "$work/ready/$name.svg")
  case " $files " in *" libreoffice."*) lo_inputs+=("$work/ready/$name.svg") ;; esac
done

# LibreOffice opens each SVG in Draw and exports its page; one run per format for all sources.
if [ ${#lo_inputs[@]} -gt 0 ]; then
  lo_profile=$work/lo-profile
  for format in emf wmf; do
    soffice -env:UserInstallation=file://"$lo_profile" --headless --convert-to "$format" \
      --outdir "$work/lo-$format" "${lo_inputs[@]}" >/dev/null
  done
fi

inkscape_version=$(inkscape --version 2>/dev/null | head -n 1)
lo_version=$(soffice -env:UserInstallation=file://"$work/lo-profile" --version | head -n 1)
rsvg_version=$(rsvg-convert --version)
table=$out/corpus.tsv
printf '# metafile\tsource\twriter\tpage x px\tpage y px\twidth px\theight px\n' >"$table"
for entry in "${selection[@]}"; do
  IFS='|' read -r name scale files <<<"$entry"
  read -r page_w page_h <<<"${page[$name]}"
  for file in $files; do
    writer=${file%.*}
    format=${file##*.}
    metafile=$name.$file
    case $writer in
      inkscape | inkscape-text)
        profile=$default_profile
        [ "$writer" = inkscape-text ] && profile=$text_profile
        INKSCAPE_PROFILE_DIR=$profile inkscape --export-type="$format" \
          --export-filename="$out/$metafile" "$work/ready/$name.svg" 2>/dev/null
        version=$inkscape_version
        ;;
      libreoffice)
        cp "$work/lo-$format/$name.$format" "$out/$metafile"
        version=$lo_version
        ;;
    esac
    read -r width height left top <<<"$(picture "$out/$metafile" "${writer%-text}" "$page_w" "$page_h")"
    rsvg-convert --background-color=white --page-width="${width}px" --page-height="${height}px" \
      --left="${left}px" --top="${top}px" --width="${page_w}px" --height="${page_h}px" \
      -o "$out/$metafile.png" "$work/ready/$name.svg"
    printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\n' "$metafile" "$name.svg" "$version" "$left" "$top" \
      "$width" "$height" >>"$table"
  done
done
echo "References rendered with $rsvg_version" >&2
