/*
 * Collects scored pictures into rows keyed by picture scale and prints them as a Markdown table.
 * Each row splits its plate counts into width bins plus one bin for widths outside them.
 * AddPicture needs the SPictureScore made from the same labelled and reported lists, because it
 * pairs them by index. Table merges all rows through AllScales to decide on the outside column,
 * then writes one line per scale in ascending order and a summary line.
 */
#include "widthsweep.h"

#include <algorithm>
#include <cstdio>

namespace Kesto::tools {

namespace {

std::string Format(const char* format, auto... values)
{
    // snprintf cuts longer output at 127 characters.
    char text[128];
    std::snprintf(text, sizeof(text), format, values...);
    return text;
}

std::string Cell(const SPlateCounts& counts)
{
    // With no labelled plate the rates are undefined, so dashes are printed instead.
    if (counts.plates == 0)
        return Format("- / - / %d (0)", counts.falsePlates);
    return Format("%.3f / %.3f / %d (%d)", Share(counts.detected, counts.plates), Share(counts.exact, counts.plates),
                  counts.falsePlates, counts.plates);
}

// Every plate and false plate lies in exactly one bin, the bin of other widths included.
SPlateCounts Sum(const std::vector<SPlateCounts>& bins)
{
    SPlateCounts sum;
    for (const SPlateCounts& bin : bins)
        sum += bin;
    return sum;
}

}  // namespace

CWidthSweep::CWidthSweep(std::vector<double> edges) : edges_(std::move(edges)) {}

std::size_t CWidthSweep::BinOf(double width) const
{
    // Finds the first edge above width. With edges {60, 100, 140}, width 80 finds 100 and lands in
    // bin 0, while 140 or 50 fall to the last bin, the one for other widths.
    const auto above = std::upper_bound(edges_.begin(), edges_.end(), width);
    if (above == edges_.begin() || above == edges_.end())
        return edges_.empty() ? 0 : edges_.size() - 1;
    return static_cast<std::size_t>(above - edges_.begin()) - 1;
}

void CWidthSweep::AddPicture(double scale, const std::vector<SScoredPlate>& labelled,
                             const std::vector<SScoredPlate>& reported, const SPictureScore& score, double ms)
{
    SRow& row = rows_[scale];
    // n edges give n - 1 regular bins plus the outside bin, so n entries. There is at least one
    // entry, so the outside bin exists even with no edges.
    row.bins.resize(std::max<std::size_t>(edges_.size(), 1));
    ++row.pictures;
    row.times.push_back(ms);
    for (std::size_t i = 0; i < labelled.size(); ++i)
        row.bins[BinOf(labelled[i].box.width)] += score.labelled[i];
    for (std::size_t i = 0; i < reported.size(); ++i)
        row.bins[BinOf(reported[i].box.width)].falsePlates += score.falseReported[i] ? 1 : 0;
}

CWidthSweep::SRow CWidthSweep::AllScales() const
{
    SRow all;
    all.bins.resize(std::max<std::size_t>(edges_.size(), 1));
    for (const auto& [scale, row] : rows_) {
        all.pictures += row.pictures;
        all.times.insert(all.times.end(), row.times.begin(), row.times.end());
        for (std::size_t bin = 0; bin < row.bins.size(); ++bin)
            all.bins[bin] += row.bins[bin];
    }
    return all;
}

std::string CWidthSweep::RowLine(const std::string& name, const SRow& row, bool withOutside) const
{
    const SPlateCounts total = Sum(row.bins);
    std::string line = Format("| %s | %d | %d | %.3f | %.3f | %.2f | %.1f |", name.c_str(), row.pictures, total.plates,
                              Share(total.detected, total.plates), Share(total.exact, total.plates),
                              row.pictures > 0 ? static_cast<double>(total.falsePlates) / row.pictures : 0.0,
                              Median(row.times));
    // Only the regular bins get columns here; the outside bin is appended after them when the
    // table has that column.
    const std::size_t bins = edges_.size() < 2 ? 0 : edges_.size() - 1;
    const auto append = [&line](const SPlateCounts& counts) { line.append(" ").append(Cell(counts)).append(" |"); };
    for (std::size_t bin = 0; bin < bins; ++bin)
        append(row.bins[bin]);
    if (withOutside)
        append(row.bins.back());
    return line + "\n";
}

std::string CWidthSweep::Table() const
{
    const SRow all = AllScales();
    const SPlateCounts& outside = all.bins.back();
    // This is decided over all scales, so every row gets the same number of columns.
    const bool withOutside = outside.plates > 0 || outside.falsePlates > 0;
    std::string table = "| scale | pictures | plates | recall | exact | false per picture | ms median |";
    std::string rule = "|---|---|---|---|---|---|---|";
    for (std::size_t edge = 0; edge + 1 < edges_.size(); ++edge) {
        table += Format(" %g-%g px |", edges_[edge], edges_[edge + 1]);
        rule += "---|";
    }
    if (withOutside) {
        table += " other widths |";
        rule += "---|";
    }
    table += "\n" + rule + "\n";
    for (const auto& [scale, row] : rows_)
        table += RowLine(Format("%g", scale), row, withOutside);
    // With a single scale that row already equals the total, so the summary line is left out.
    if (rows_.size() > 1)
        table += RowLine("all", all, withOutside);
    return table;
}

}  // namespace Kesto::tools
