// Building records and graphics of large answers, beside the bare JSON parse of the same bytes,
// run alternately pair by pair: a 300-polygon municipality answer, a 10 000-point resource
// answer, and the growth of the cost per point from 1 000 to 100 000 points against the bare
// parse's own growth.
// Usage: bench_records [pairs]   (default 9)
#include "BenchData.h"
#include "BenchStats.h"

#include "domain/FeatureBuild.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <functional>

namespace {

struct Case
{
    FeatureKind kind;
    const ConfigLayer *config;
    QByteArray bytes;
    int runs;
};

double parseMs(const Case &c)
{
    return msPer(c.runs, [&] { (void)QJsonDocument::fromJson(c.bytes); });
}

double buildMs(const Case &c)
{
    return msPer(c.runs, [&] {
        FeatureSet set;
        QString error;
        FeatureSet::parse(c.bytes, &set, &error);
        DomainCache cache;
        KindSymbols symbols;
        symbols.defaultSymbol = c.kind != FeatureKind::Comuni;
        const BuildResult r = FeatureBuild::build(c.kind, *c.config, LayerDescription(), &cache, symbols, set);
        (void)r;
    });
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int pairs = argc > 1 ? QByteArray(argv[1]).toInt() : 9;
    ConfigLayer comuni;
    comuni.fields = {{"OBJECTID", {}, {}},
                     {"NOME", {}, {}},
                     {"ID_COMUNE", {}, {}},
                     {"CODICE_AREA", {}, {}},
                     {"COD_ISTAT", {}, {}}};
    comuni.title = "NOME";
    comuni.id = "ID_COMUNE";
    comuni.codArea = "CODICE_AREA";
    ConfigLayer aree;
    aree.fields = {{"OBJECTID_1", {}, {}}, {"Nome", {}, {}},    {"ID_AATT", {}, {}},
                   {"ID_COMUNE", {}, {}},  {"POINT_X", {}, {}}, {"POINT_Y", {}, {}}};
    aree.title = "Nome";
    aree.id = "ID_AATT";
    aree.lat = "POINT_Y";
    aree.longitude = "POINT_X";
    const Case polygons{FeatureKind::Comuni, &comuni, municipalityAnswer(300, 1000), 2};
    const Case points{FeatureKind::AreaDiAttesa, &aree, resourceAnswer(10000), 5};
    const Case small{FeatureKind::AreaDiAttesa, &aree, resourceAnswer(1000), 50};
    const Case large{FeatureKind::AreaDiAttesa, &aree, resourceAnswer(100000), 1};
    Pairs polygonPairs, pointPairs, growthPairs;
    for (int i = 0; i < pairs; ++i) {
        const double pp = parseMs(polygons), bp = buildMs(polygons);
        polygonPairs.add(pp, bp);
        const double p10 = parseMs(points), b10 = buildMs(points);
        pointPairs.add(p10, b10);
        const double p1 = parseMs(small), b1 = buildMs(small);
        const double p100 = parseMs(large), b100 = buildMs(large);
        // Cost per point at 100k over the cost per point at 1k, for each.
        growthPairs.add((p100 / 100) / p1, (b100 / 100) / b1);
        std::printf("pair %d: polygons %.1f / %.1f ms, 10k points %.2f / %.2f ms, 1k %.3f / %.3f ms, 100k %.1f / %.1f ms\n",
                    i + 1, bp, pp, b10, p10, b1, p1, b100, p100);
    }
    std::printf("(the growth row: cost per point, 100k over 1k points, the build's over the bare parse's)\n");
    polygonPairs.print("records-300-polygons", "ms");
    growthPairs.print("cost-per-point-growth", "x");
    pointPairs.print("records-10k-points", "ms");
    return 0;
}
