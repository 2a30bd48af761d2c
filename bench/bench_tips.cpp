// The Tip of the Day's text path on large tips files: reading the tips, and showing one
// tip in a label laid out as the dialog's (expansion, rich text, layout and paint).
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QLabel>
#include <QPixmap>

#include "TipFormat.h"
#include "TipsFile.h"

namespace {

// Tips among blank lines, the case that made the trimming quadratic.
void BM_ParseTips(benchmark::State& state) {
    QByteArray bytes;
    while (bytes.size() < state.range(0)) bytes += "A tip.\n \n";
    for (auto _ : state) benchmark::DoNotOptimize(TipsFile::ParseTips(bytes));
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_ParseTips)
    ->RangeMultiplier(4)
    ->Range(1 << 18, 1 << 24)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

// One tip of the given length, shown as the dialog shows it.
void BM_ShowOneLongTip(benchmark::State& state) {
    QString tip = QStringLiteral("First line.%sSecond line.%s");
    while (tip.size() < state.range(0)) tip += QStringLiteral("word ");
    QLabel label;
    label.setGeometry(8, 64, 289, 129);
    label.setTextFormat(Qt::RichText);
    label.setWordWrap(true);
    label.setAlignment(Qt::AlignTop | Qt::AlignLeft);
    for (auto _ : state) {
        try {
            label.setText(TipFormat::LabelRichText(TipFormat::ExpandTip(tip)));
        } catch (const TipFormat::EFormatError&) {
        }
        benchmark::DoNotOptimize(label.grab());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ShowOneLongTip)
    ->RangeMultiplier(8)
    ->Range(1 << 10, 1 << 23)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

}  // namespace
