#pragma once

// Band set-up: at the start of a run a report page turns its band objects into run-time
// bands (band.h), gives every other object to the band whose area holds its top, links
// headers, footers, groups and child bands, binds data sources, and then binds objects to
// dataset fields and registers the totals of the footers.
namespace vl {

class TvlPage;

// TvlPage.InitReport of a report page. In the final pass of a two-pass report the bands of
// the first pass are kept and only rewound.
void InitReportPage(TvlPage &page, bool finalPassOfTwo);
// Builds the band heads' chains from the page's objects (the page must hold no bands).
void InitBands(TvlPage &page);
// Field binding of "[Dataset.Field]" objects and aggregate registration; not in the final
// pass of a two-pass report.
void PrepareObjects(TvlPage &page);
// Frees the page's bands and run state; not after the first pass of a two-pass report.
void DoneReportPage(TvlPage &page);
// Frees the page's bands and run state whatever the pass: a two-pass run that stops in its
// first pass never reaches the final pass that would free them.
void FreeRunBands(TvlPage &page);
// The links of InitBands that come after the bands are placed: headers and footers, group
// footers, cross column sources, child bands, groups and page columns.
void LinkBands(TvlPage &page);

// Points the view, band-object and page links and the function libraries' report host at
// the band engine. Safe to call more than once.
void LinkBandEngine();

}  // namespace vl
