// Building records and graphics of large answers, beside the bare JSON parse of the same bytes.
#include "BenchData.h"

#include "domain/FeatureBuild.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

namespace {

// Mean milliseconds of one call of `work`. The first call counts like the others, and `runs` must
// be above zero because it is the divisor.
double msPer(int runs, const std::function<void()> &work)
{
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < runs; ++i)
        work();
    return double(t.nsecsElapsed()) / 1e6 / runs;
}

void compare(const char *name, FeatureKind kind, const ConfigLayer &config, const QByteArray &bytes, int runs)
{
    const double parse = msPer(runs, [&] { (void)QJsonDocument::fromJson(bytes); });
    int built = 0;
    // Set, cache and symbols are made anew in each run, so no run gains from a cache that an
    // earlier one filled.
    const double build = msPer(runs, [&] {
        FeatureSet set;
        QString error;
        FeatureSet::parse(bytes, &set, &error);
        DomainCache cache;
        KindSymbols symbols;
        symbols.defaultSymbol = kind != FeatureKind::Comuni;
        const BuildResult r = FeatureBuild::build(kind, config, LayerDescription(), &cache, symbols, set);
        built = int(r.graphics().size());
    });
    std::printf("%-28s %6.1f KB  parse %8.2f ms  parse+records+graphics %8.2f ms  ratio %.2f  (%d graphics)\n", name,
                bytes.size() / 1024.0, parse, build, build / parse, built);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ConfigLayer comuni;
    // These names must match the attributes that BenchData.h writes, as must the title, id and
    // area names below.
    comuni.fields = {{"OBJECTID", {}, {}}, {"NOME", {}, {}}, {"ID_COMUNE", {}, {}}, {"CODICE_AREA", {}, {}}, {"COD_ISTAT", {}, {}}};
    comuni.title = "NOME";
    comuni.id = "ID_COMUNE";
    comuni.codArea = "CODICE_AREA";
    ConfigLayer aree;
    aree.fields = {{"OBJECTID_1", {}, {}}, {"Nome", {}, {}}, {"ID_AATT", {}, {}}, {"ID_COMUNE", {}, {}}, {"POINT_X", {}, {}}, {"POINT_Y", {}, {}}};
    aree.title = "Nome";
    aree.id = "ID_AATT";
    aree.lat = "POINT_Y";
    aree.longitude = "POINT_X";
    compare("municipalities 300 x 1000", FeatureKind::Comuni, comuni, municipalityAnswer(300, 1000), 10);
    compare("resources 10000 points", FeatureKind::AreaDiAttesa, aree, resourceAnswer(10000), 10);
    return 0;
}
