/*
 * Drives the guide screen through its tap, swipe and back key handlers against a replayed content
 * server, then checks what the view shows, what the shared store holds and which requests went
 * out. The Guide fixture ties network, app, view stack and view together, and each test run builds
 * its own, so no state passes from one to the next. One store entry carries the state the back key
 * returns to, so it is checked beside the visible state. Answers are queued before the tap that
 * asks for them, and waitAnswers() or a wait on the view comes before a loaded page is read.
 */
#include "core/StoreKeys.h"
#include "support/ReplayNetwork.h"
#include "support/TestApp.h"

#include "core/ContentClient.h"
#include "core/SharedStore.h"
#include "screens/guide/GuidaView.h"
#include "screens/shell/BackKey.h"
#include "screens/shell/MessageBox.h"
#include "screens/shell/ViewStack.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QUrlQuery>

namespace {

// The store entry with the state that the next back key press returns to; it is absent once the
// guide has nowhere left to go back to.
const QString Key = StoreKeys::previusStateGuida;
// Answers are queued and sent requests are counted under this one path, so both sides have to use
// the same constant.
const QString ViewPath = QStringLiteral("call_rest/view");

QByteArray json(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// An answer that opens a page. Its texts carry HTML entities on purpose, so a test can tell a
// decoded field from one shown as it came: the description must read "Testo è qui" on a page.
// Legend fields are left out, and tests that need them insert them.
QJsonObject okNode(const QString &title)
{
    return {{QStringLiteral("status"), QStringLiteral("OK")},
            {QStringLiteral("title"), title},
            {QStringLiteral("description"), QStringLiteral("Testo &egrave; qui")},
            {QStringLiteral("field_foto"), QStringLiteral("http://127.0.0.1:18080/Nodaris/sites/default/files/a.png")},
            {QStringLiteral("field_normecomportamento"), QStringLiteral("Resta a casa &amp; informati")},
            {QStringLiteral("field_livelloimpatto"), QStringLiteral("Impatto &agrave;")}};
}

// A guide on a replayed content server: requests without a queued answer are dropped.
struct Guide
{
    // Leaves start() to the tests, because directOpening() has to fill the store before the view
    // starts.
    Guide()
    {
        network.setPassThrough(false);
        view.setApp(&app.app());
        view.setNavigator(&stack);
    }
    SharedStore &store() { return *app->sharedStore(); }
    QString key() { return store().text(Key); }
    // Asks for presence rather than value, so a removed entry is not confused with an empty one.
    bool keySet() { return store().contains(Key); }
    // One alias per request, in sending order. A request without a node_alias would still add an
    // empty string, so comparing with an empty list checks that nothing at all was asked for.
    QStringList aliases()
    {
        QStringList out;
        for (const ReplayNetwork::Sent &s : network.sent(ViewPath))
            out.append(QUrlQuery(s.url).queryItemValue(QStringLiteral("node_alias")));
        return out;
    }
    // Answers are used up in the order they were queued, one per request; one that no request asks
    // for simply stays in the queue.
    void queue(const QJsonObject &node) { network.enqueue(ViewPath, ReplayNetwork::Answer::json(json(node))); }
    // The count is the total since the fixture was built, not since the last call, which is why
    // pagesShowTheirFields() waits for 1, 2 and then 3. Both conditions matter: the count alone
    // could hold while an answer is still on its way, and the missing request object alone could
    // hold before anything was sent. Returns false when the wait times out.
    bool waitAnswers(int count)
    {
        return QTest::qWaitFor([&] { // A request object goes once its answer has been handled.
            return network.sentCount(ViewPath) >= count && view.findChildren<ContentRequest *>().isEmpty();
        });
    }
    // The press reaches the view through the store and the app's bus, not by a call on the view.
    // Tests read the new state straight afterwards, so the change must be complete when this
    // returns. The result is dropped here; walkWithTheBackKey() calls the handler itself where it
    // matters.
    void back() { BackKey::handle(store(), app->bus()); }

    // The order of these members counts. The app takes the network's address while it is being
    // built, and the view is given pointers to the app and the stack, so the view must come last
    // in order to be destroyed first.
    ReplayNetwork network;
    TestApp app{Settings::defaults(), nullptr, &network};
    ViewStack stack{ScreenId::GuidaView};
    GuidaView view;
};

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data is not a test itself: it fills
// the table for the slot it is named after, which then runs once per row.
class TestGuida : public QObject
{
    Q_OBJECT
private slots:
    void headerTable_data();
    void headerTable();
    void entryRequestsItsAlias_data();
    void entryRequestsItsAlias();
    void notPresentAnswer_data();
    void notPresentAnswer();
    void pagesShowTheirFields();
    void legendKeepsEntriesOfTheFolderUrl();
    void directOpening_data();
    void directOpening();
    void walkWithTheBackKey();
    void failedRequestOpensThePageThatSaysSo();
    void lateAnswerOfAnEarlierTapIsDropped();
    void swipeUpClearsTheState();
};

// The rows pin down one rule: a header does its own work only when tapped on the list. There it
// opens its section, or requests its page for the two zone headers and the seismic one. From any
// other state in the table the tap just returns to the list and sends nothing.
void TestGuida::headerTable_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("state"); // right after the tap
    // Set by the tap itself, even where no request follows, as in the rows that tap a zone header
    // from inside a section.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("alias"); // empty: no request
    const QString list = QStringLiteral("ShowList");
    QTest::newRow("alert states from the list") << list << "openColseAllerta"
                                                << "ShowStatiDiAllerta"
                                                << ""
                                                << "";
    QTest::newRow("plan elements from the list") << list << "openColseElementiDelPiano"
                                                 << "ShowElementiDelPiano"
                                                 << ""
                                                 << "";
    QTest::newRow("app guide from the list") << list << "openColseGuidaUsoApp"
                                             << "ShowGuidaUsoApp"
                                             << ""
                                             << "";
    // The state column still says the list, since the page opens only when the answer arrives.
    QTest::newRow("flood zones from the list") << list << "openColseZoneARischioAllagamento" << list << "ZoneARischioAllagamento"
                                               << "ZoneRiscAllagamento";
    QTest::newRow("landslide zones from the list") << list << "openColseZoneARischioFrana" << list << "ZoneARischioFrana"
                                                   << "ZoneRiscFrana";
    QTest::newRow("seismic from the list") << list << "openColseRischioSismico" << list << "RischioSismico"
                                           << "RischioSismico";
    // The header of the open section works as a toggle and closes it.
    QTest::newRow("alert states closes") << "ShowStatiDiAllerta"
                                         << "openColseAllerta" << list << ""
                                         << "";
    QTest::newRow("plan elements from the alert states") << "ShowStatiDiAllerta"
                                                         << "openColseElementiDelPiano" << list << ""
                                                         << "";
    QTest::newRow("app guide from a page") << "ShowInfoElementiDelPiano"
                                           << "openColseGuidaUsoApp" << list << ""
                                           << "";
    QTest::newRow("seismic from a page only returns") << "ShowInfoRischioSismico"
                                                      << "openColseRischioSismico" << list << "RischioSismico"
                                                      << "";
    QTest::newRow("flood zones from the plan elements") << "ShowElementiDelPiano"
                                                        << "openColseZoneARischioAllagamento" << list << "ZoneARischioAllagamento"
                                                        << "";
    QTest::newRow("landslide zones from the app guide") << "ShowGuidaUsoApp"
                                                        << "openColseZoneARischioFrana" << list << "ZoneARischioFrana"
                                                        << "";
    QTest::newRow("an unknown header") << list << "openColseNiente" << list << ""
                                       << "";
}

void TestGuida::headerTable()
{
    QFETCH(QString, from);
    QFETCH(QString, header);
    QFETCH(QString, state);
    QFETCH(QString, kind);
    QFETCH(QString, alias);
    Guide g;
    g.view.start();
    g.view.setCurrentState(from);
    // Queued for every row, including those that must not send a request; there it stays unused.
    g.queue(okNode(QStringLiteral("Pagina")));
    g.view.header_clickHandler(header);
    // Read before waitAnswers(), so a row with an alias still shows the list here and its page
    // only further down.
    QCOMPARE(g.view.currentState(), state);
    QCOMPARE(g.view.pageKind(), kind);
    // A known header stores the state it was tapped in, even when the tap leads back to the list.
    // For the unknown header the stored state is not checked.
    if (header != QLatin1String("openColseNiente"))
        QCOMPARE(g.key(), from);
    if (alias.isEmpty()) {
        QCOMPARE(g.aliases(), QStringList());
        return;
    }
    QVERIFY(g.waitAnswers(1));
    QCOMPARE(g.aliases(), QStringList{alias});
    QCOMPARE(g.view.currentState(), Guida::pageState(kind));
    // Each row with an alias starts from the list, so this shows that the arriving answer left the
    // stored state alone.
    QCOMPARE(g.key(), QStringLiteral("ShowList"));
}

// An alert entry can be tapped under three names that must lead to one alias: Vento2,
// VentoLivello2 and imgFrecciaVento2 all ask for vento_L2. The final digit becomes the level in
// the alias, from 0 to 3 in these rows. Plan entries have no level, and their aliases do not
// follow from the name by a rule: PianoDiProtezioneCivile asks for EP_Piano.
void TestGuida::entryRequestsItsAlias_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("alias");
    QTest::addColumn<QString>("page");
    const QString alerts = QStringLiteral("ShowStatiDiAllerta");
    const QString plan = QStringLiteral("ShowElementiDelPiano");
    QTest::newRow("Vento2") << alerts << "Vento2"
                            << "vento_L2"
                            << "ShowInfoStatiAllerta";
    QTest::newRow("VentoLivello2") << alerts << "VentoLivello2"
                                   << "vento_L2"
                                   << "ShowInfoStatiAllerta";
    QTest::newRow("arrow of Vento2") << alerts << "imgFrecciaVento2"
                                     << "vento_L2"
                                     << "ShowInfoStatiAllerta";
    QTest::newRow("Idrogeologico0") << alerts << "Idrogeologico0"
                                    << "idro_L0"
                                    << "ShowInfoStatiAllerta";
    QTest::newRow("IdraulicoLivello3") << alerts << "IdraulicoLivello3"
                                       << "idra_L3"
                                       << "ShowInfoStatiAllerta";
    QTest::newRow("Temporali1") << alerts << "Temporali1"
                                << "tempo_L1"
                                << "ShowInfoStatiAllerta";
    QTest::newRow("MareggiateLivello1") << alerts << "MareggiateLivello1"
                                        << "mare_L1"
                                        << "ShowInfoStatiAllerta";
    QTest::newRow("Neve3") << alerts << "Neve3"
                           << "neve_L3"
                           << "ShowInfoStatiAllerta";
    QTest::newRow("GhiaccioLivello0") << alerts << "GhiaccioLivello0"
                                      << "ghiaccio_L0"
                                      << "ShowInfoStatiAllerta";
    QTest::newRow("COC") << plan << "COC"
                         << "EP_COC"
                         << "ShowInfoElementiDelPiano";
    QTest::newRow("arrow of COI") << plan << "imgFrecciaCOI"
                                  << "EP_COI"
                                  << "ShowInfoElementiDelPiano";
    QTest::newRow("PianoDiProtezioneCivile") << plan << "PianoDiProtezioneCivile"
                                             << "EP_Piano"
                                             << "ShowInfoElementiDelPiano";
    QTest::newRow("AreeDiAttesa") << plan << "AreeDiAttesa"
                                  << "EP_AreaAttesa"
                                  << "ShowInfoElementiDelPiano";
    // The only plan entry in the table with a page state of its own. Its text still arrives in the
    // plan elements' fields, which pagesShowTheirFields() relies on.
    QTest::newRow("AssociazioniDiVolontariato") << plan << "AssociazioniDiVolontariato"
                                                << "EP_AssociazioniDiVolontariato"
                                                << "ShowInfoAssociazioniDiVolontariato";
    QTest::newRow("PuntoCriticoFrana") << plan << "PuntoCriticoFrana"
                                       << "EP_PC_Frana"
                                       << "ShowInfoElementiDelPiano";
    QTest::newRow("PuntoCriticoIdrogeologico") << plan << "PuntoCriticoIdrogeologico"
                                               << "EP_PC_Idrico"
                                               << "ShowInfoElementiDelPiano";
    // This name is a prefix of the two critical point names above, so matching by prefix would mix
    // up the three aliases.
    QTest::newRow("PuntoCritico") << plan << "PuntoCritico"
                                  << "EP_PC_Stradale"
                                  << "ShowInfoElementiDelPiano";
    QTest::newRow("RuoloDelSindaco") << plan << "RuoloDelSindaco"
                                     << "EP_Sindaco"
                                     << "ShowInfoElementiDelPiano";
    // These two entries have no arrow.
    QTest::newRow("no arrow on the mayor's role") << plan << "imgFrecciaRuoloDelSindaco"
                                                  << "" << plan;
    QTest::newRow("no arrow on the plan") << plan << "imgFrecciaPianoDiProtezioneCivile"
                                          << "" << plan;
}

void TestGuida::entryRequestsItsAlias()
{
    QFETCH(QString, section);
    QFETCH(QString, control);
    QFETCH(QString, alias);
    QFETCH(QString, page);
    Guide g;
    g.view.start();
    g.view.setCurrentState(section);
    g.queue(okNode(QStringLiteral("Pagina")));
    g.view.entry_clickHandler(control);
    // A control name with no entry behind it sends nothing and leaves the section open.
    if (alias.isEmpty()) {
        QCOMPARE(g.aliases(), QStringList());
        QCOMPARE(g.view.currentState(), section);
        return;
    }
    // Checked before the answer and again after the page opens: the tap stores the section, and
    // the answer must not replace it.
    QCOMPARE(g.key(), section);
    QVERIFY(g.waitAnswers(1));
    QCOMPARE(g.aliases(), QStringList{alias});
    QCOMPARE(g.view.currentState(), page);
    // The section is where the back key returns.
    QCOMPARE(g.key(), section);
}

// When the server says the item is missing, the stored state differs by section, and with it the
// number of back presses needed to reach the list.
void TestGuida::notPresentAnswer_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("tap"); // an entry, or a header tapped on the list
    QTest::addColumn<QString>("stateKey");
    QTest::addColumn<QStringList>("backSteps"); // the state after each back key press
    // The tap stored the section and the answer leaves it stored. The first press therefore
    // returns to the section already on screen and puts the list in the store, and the second
    // press shows the list.
    QTest::newRow("alert states: the section stays for one more back")
        << "ShowStatiDiAllerta"
        << "Neve2"
        << "ShowStatiDiAllerta" << QStringList{"ShowStatiDiAllerta", "ShowList"};
    // Here the stored state is the list again by the time the box shows, so a single press is
    // enough.
    QTest::newRow("plan elements: the next back shows the list") << "ShowElementiDelPiano"
                                                                 << "COI"
                                                                 << "ShowList" << QStringList{"ShowList"};
    QTest::newRow("seismic header on the list") << "ShowList"
                                                << "openColseRischioSismico"
                                                << "ShowList" << QStringList{"ShowList"};
}

void TestGuida::notPresentAnswer()
{
    QFETCH(QString, section);
    QFETCH(QString, tap);
    QFETCH(QString, stateKey);
    QFETCH(QStringList, backSteps);
    Guide g;
    g.view.start();
    g.store().setValue(Key, QStringLiteral("ShowList")); // as the section's header tap left it
    g.view.setCurrentState(section);
    // A title is present, so an answer that looks partly filled must still count as missing when
    // its status is KO.
    g.queue({{QStringLiteral("status"), QStringLiteral("KO")}, {QStringLiteral("title"), QStringLiteral("x")}});
    // Header names are told from entry names by this prefix, so an entry added to the table must
    // not start with it.
    if (tap.startsWith(QLatin1String("openColse")))
        g.view.header_clickHandler(tap);
    else
        g.view.entry_clickHandler(tap);
    // Waits for the box itself, since this answer opens no page and the state stays as it was.
    QVERIFY(QTest::qWaitFor([&] { return g.view.alertBox()->shown(); }));
    QCOMPARE(g.view.alertBox()->title(), QStringLiteral("Attenzione"));
    QCOMPARE(g.view.alertBox()->text(), QStringLiteral("Dato non Presente !!!"));
    QCOMPARE(g.view.currentState(), section);
    QCOMPARE(g.key(), stateKey);
    // The answer is stored before its status is read.
    QCOMPARE(g.store().value(StoreKeys::currentItemDecodedToRest).toJsonObject().value(QStringLiteral("status")),
             QJsonValue(QStringLiteral("KO")));
    for (const QString &expected : std::as_const(backSteps)) {
        g.back();
        QCOMPARE(g.view.currentState(), expected);
    }
    // Whatever the number of steps, the last press must leave nothing stored.
    QVERIFY(!g.keySet());
}

// Loads three pages one after another in the same view and checks which fields are decoded and
// which are shown as they came. In the alert, the title keeps its "&amp;" while the body and the
// impact text are decoded.
void TestGuida::pagesShowTheirFields()
{
    Guide g;
    g.view.start();
    QJsonObject alert = okNode(QStringLiteral("Vento &amp; raffiche"));
    // The markup is itself escaped, so the img tag exists only after decoding. Filtering pictures
    // before that step would find no tag and let the foreign one through.
    alert.insert(QStringLiteral("description"),
                 QStringLiteral("&lt;p&gt;Raffiche &egrave; forti&lt;img src=\"http://altro.example/x.png\"&gt;&lt;/p&gt;"));
    g.queue(alert);
    g.view.setCurrentState(QStringLiteral("ShowStatiDiAllerta"));
    g.view.entry_clickHandler(QStringLiteral("Vento2"));
    QVERIFY(g.waitAnswers(1));
    QCOMPARE(g.view.titoloAllerta(), QStringLiteral("Vento &amp; raffiche")); // titles as they come
    QVERIFY(g.view.corpoAllerta().contains(QStringLiteral("Raffiche è forti")));
    QVERIFY(!g.view.corpoAllerta().contains(QStringLiteral("altro.example"))); // a picture from elsewhere goes
    QCOMPARE(g.view.descrizioneLivelloImpatto(), QStringLiteral("Impatto à"));

    // Has no picture field, although the answer before it had one; the page must open all the
    // same.
    QJsonObject sparse{{QStringLiteral("status"), QStringLiteral("OK")},
                       {QStringLiteral("title"), QStringLiteral("Volontari")},
                       {QStringLiteral("description"), QStringLiteral("Aiuto &amp; soccorso")}};
    g.queue(sparse);
    g.view.setCurrentState(QStringLiteral("ShowElementiDelPiano"));
    g.view.entry_clickHandler(QStringLiteral("AssociazioniDiVolontariato"));
    QVERIFY(g.waitAnswers(2));
    QCOMPARE(g.view.currentState(), QStringLiteral("ShowInfoAssociazioniDiVolontariato"));
    QCOMPARE(g.view.corpoElementiDelPiano(), QStringLiteral("Aiuto & soccorso"));
    QCOMPARE(g.view.imgInfoElementiDelPiano(), QString()); // a missing field shows empty

    g.queue(okNode(QStringLiteral("Terremoto")));
    // The seismic header sends its request only from the list. Tapped from the page still open, it
    // would just return to the list.
    g.view.setCurrentState(QStringLiteral("ShowList"));
    g.view.header_clickHandler(QStringLiteral("openColseRischioSismico"));
    QVERIFY(g.waitAnswers(3));
    QCOMPARE(g.view.currentState(), QStringLiteral("ShowInfoRischioSismico"));
    QCOMPARE(g.view.titoloRischioSismico(), QStringLiteral("Terremoto"));
    QCOMPARE(g.view.corpoRischioSismico(), QStringLiteral("Testo è qui"));
    QCOMPARE(g.view.descrizioneRischioSismico(), QStringLiteral("Resta a casa & informati"));
}

// Loads the landslide page twice to show how a second answer changes the legend. A new picture
// replaces the entry (1 to 3), a picture that is only the folder URL keeps the old picture and
// caption (4 to 9), and missing fields clear the entry (10).
void TestGuida::legendKeepsEntriesOfTheFolderUrl()
{
    Guide g;
    g.view.start();
    // Read from the settings because the keep rule depends on the picture being equal to the
    // configured folder URL; a fixed text would stop matching if the setting changed.
    const QString folder = g.app->settings().contentFolderUrl().toString();
    const QString files = folder + QStringLiteral("sites/default/files/");
    QJsonObject first = okNode(QStringLiteral("Frana"));
    for (int k = 1; k <= 10; ++k) {
        first.insert(Guida::legendPictureField(k), files + QStringLiteral("old%1.png").arg(k));
        first.insert(Guida::legendCaptionField(k), QStringLiteral("vecchia %1").arg(k));
    }
    QJsonObject second = okNode(QStringLiteral("Frana"));
    for (int k = 1; k <= 3; ++k) {
        second.insert(Guida::legendPictureField(k), files + QStringLiteral("new%1.png").arg(k));
        second.insert(Guida::legendCaptionField(k), QStringLiteral("Classe &agrave; %1").arg(k));
    }
    for (int k = 4; k <= 9; ++k) {
        // The caption sent with a bare folder URL must be ignored too; "ignorata" may not show up
        // anywhere in the legend.
        second.insert(Guida::legendPictureField(k), folder);
        second.insert(Guida::legendCaptionField(k), QStringLiteral("ignorata"));
    }
    // Entry 10 lacks both fields.
    for (const QJsonObject &node : {first, second}) {
        g.queue(node);
        // Needed in both passes: after the first one the landslide page is open, and the header
        // requests only from the list.
        g.view.setCurrentState(QStringLiteral("ShowList"));
        g.view.header_clickHandler(QStringLiteral("openColseZoneARischioFrana"));
        // waitAnswers() takes a running total, so the requests sent so far are the right count: 1
        // in the first pass, 2 in the second.
        QVERIFY(g.waitAnswers(g.aliases().size()));
    }
    const GuidaLegend &legend = *g.view.landslideLegend();
    for (int k = 1; k <= 3; ++k) {
        QCOMPARE(legend.at(k).picture, files + QStringLiteral("new%1.png").arg(k));
        QCOMPARE(legend.at(k).caption, QStringLiteral("Classe &agrave; %1").arg(k)); // captions as they come
    }
    for (int k = 4; k <= 9; ++k) {
        QCOMPARE(legend.at(k).picture, files + QStringLiteral("old%1.png").arg(k));
        QCOMPARE(legend.at(k).caption, QStringLiteral("vecchia %1").arg(k));
    }
    QCOMPARE(legend.at(10).picture, QString());
    QCOMPARE(legend.at(10).caption, QString());
    // The flood page's legend is its own.
    QCOMPARE(g.view.floodLegend()->at(1).picture, QString());
    // at() counts entries from 1 but model rows count from 0, so row 0 is entry 1 and gives the
    // name with the 1 in it.
    QCOMPARE(g.view.floodLegend()->data(g.view.floodLegend()->index(0), GuidaLegend::ImageNameRole).toString(),
             QStringLiteral("img1Allagamento"));
}

// Another screen can ask for a topic through two store entries that start() reads. A topic may
// request a page, open a section without a request ("Elementi Del Piano") or leave the list
// showing ("Punti Critici" or an empty topic). The flag counts only when it is the text "true".
void TestGuida::directOpening_data()
{
    // Empty means that the flag is not stored at all, which is a different case from "false".
    QTest::addColumn<QString>("flag");
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QString>("alias");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("state"); // once the answer is in
    QTest::newRow("associations") << "true"
                                  << "AssociazioniDiVolontariato"
                                  << "EP_AssociazioniDiVolontariato"
                                  << "AssociazioniDiVolontariato"
                                  << "ShowInfoAssociazioniDiVolontariato";
    // The topic is spelled AreaDiAttesa while the matching entry control is AreeDiAttesa; both ask
    // for EP_AreaAttesa.
    QTest::newRow("waiting areas") << "true"
                                   << "AreaDiAttesa"
                                   << "EP_AreaAttesa"
                                   << "ElementiDelPiano"
                                   << "ShowInfoElementiDelPiano";
    QTest::newRow("flood zones") << "true"
                                 << "Zone A Rischio Allagamento"
                                 << "ZoneRiscAllagamento"
                                 << "ZoneARischioAllagamento"
                                 << "ShowInfoZoneARischioAllagamento";
    QTest::newRow("landslide zones") << "true"
                                     << "Zone A Rischio Frana"
                                     << "ZoneRiscFrana"
                                     << "ZoneARischioFrana"
                                     << "ShowInfoZoneARischioFrana";
    QTest::newRow("plan elements") << "true"
                                   << "Elementi Del Piano"
                                   << ""
                                   << ""
                                   << "ShowElementiDelPiano";
    QTest::newRow("critical points") << "true"
                                     << "Punti Critici"
                                     << ""
                                     << ""
                                     << "ShowList";
    QTest::newRow("no topic") << "true"
                              << ""
                              << ""
                              << ""
                              << "ShowList";
    QTest::newRow("not asked for") << ""
                                   << "Zone A Rischio Frana"
                                   << ""
                                   << ""
                                   << "ShowList";
    QTest::newRow("flag not true") << "false"
                                   << "AreaDiAttesa"
                                   << ""
                                   << ""
                                   << "ShowList";
}

void TestGuida::directOpening()
{
    QFETCH(QString, flag);
    QFETCH(QString, topic);
    QFETCH(QString, alias);
    QFETCH(QString, kind);
    QFETCH(QString, state);
    Guide g;
    if (!flag.isEmpty())
        g.store().setValue(StoreKeys::showInfoResource, flag);
    g.store().setValue(StoreKeys::showInfoResourceType, topic);
    // Starting must not keep this value: it becomes the list when a topic was asked for and is
    // removed when none was.
    g.store().setValue(Key, QStringLiteral("ShowInfoRischioSismico")); // left by an earlier visit
    g.queue(okNode(QStringLiteral("Pagina")));
    g.view.start();
    QCOMPARE(g.view.pageKind(), kind);
    if (alias.isEmpty()) {
        QCOMPARE(g.aliases(), QStringList());
    } else {
        // A requested page does not open at once; the list stays until the answer is in.
        QCOMPARE(g.view.currentState(), QStringLiteral("ShowList"));
        QVERIFY(g.waitAnswers(1));
        QCOMPARE(g.aliases(), QStringList{alias});
    }
    QCOMPARE(g.view.currentState(), state);
    if (flag != QLatin1String("true")) {
        QVERIFY(!g.keySet());
        return;
    }
    // Holds even for the rows that opened nothing and still show the list, so one back press is
    // used up there before the guide is done.
    QCOMPARE(g.key(), QStringLiteral("ShowList"));
    g.back();
    QCOMPARE(g.view.currentState(), QStringLiteral("ShowList"));
    QVERIFY(!g.keySet());
}

// Follows the stored state along a whole visit. It goes from ShowList after the header tap to
// ShowStatiDiAllerta after the entry tap, back to ShowList after the first back press, and is gone
// after the second.
void TestGuida::walkWithTheBackKey()
{
    Guide g;
    g.view.start();
    // The header tap below opens a section without a request, so this answer waits for the entry
    // tap.
    g.queue(okNode(QStringLiteral("Vento - livello 2")));
    g.view.header_clickHandler(QStringLiteral("openColseAllerta"));
    QCOMPARE(g.key(), QStringLiteral("ShowList"));
    // Row 0 is the alert states header. The open role and openRow() must agree, with -1 standing
    // for no open row.
    QCOMPARE(g.view.headers()->data(g.view.headers()->index(0), GuidaList::OpenRole), QVariant(true));
    QCOMPARE(g.view.headers()->openRow(), 0);
    g.view.entry_clickHandler(QStringLiteral("VentoLivello2"));
    QCOMPARE(g.key(), QStringLiteral("ShowStatiDiAllerta"));
    QVERIFY(g.waitAnswers(1));
    QCOMPARE(g.view.currentState(), QStringLiteral("ShowInfoStatiAllerta"));
    g.back();
    QCOMPARE(g.view.currentState(), QStringLiteral("ShowStatiDiAllerta"));
    QCOMPARE(g.key(), QStringLiteral("ShowList"));
    g.back();
    QCOMPARE(g.view.currentState(), QStringLiteral("ShowList"));
    QVERIFY(!g.keySet());
    QCOMPARE(g.view.headers()->data(g.view.headers()->index(0), GuidaList::OpenRole), QVariant(false));
    QCOMPARE(g.view.headers()->openRow(), -1);
    // Nothing of the guide's is left for the next press.
    QVERIFY(!BackKey::handle(g.store(), g.app->bus()));
}

// A failed request is treated differently from a KO answer: the page opens and shows the failure
// with a way to retry, and no message box appears.
void TestGuida::failedRequestOpensThePageThatSaysSo()
{
    Guide g;
    g.view.start();
    g.view.setCurrentState(QStringLiteral("ShowElementiDelPiano"));
    // Answers go out in queue order, so COC gets the HTTP error and PuntoCritico the body that
    // cannot be parsed.
    g.network.enqueue(ViewPath, ReplayNetwork::Answer::httpError(500));
    g.network.enqueue(ViewPath, ReplayNetwork::Answer::json("non è JSON"));
    g.view.entry_clickHandler(QStringLiteral("COC"));
    // Tapped without waiting for the first answer, so the retry below has two failed entries to
    // choose from and must take the later one.
    g.view.entry_clickHandler(QStringLiteral("PuntoCritico"));
    QVERIFY(g.waitAnswers(2));
    // The entry's page says why it is empty; back still leads to the section, then the list.
    QCOMPARE(g.view.currentState(), QStringLiteral("ShowInfoElementiDelPiano"));
    QVERIFY(g.view.content()->failed());
    QCOMPARE(g.view.content()->spoken(), QStringLiteral("Contenuto non disponibile. Riprova"));
    QCOMPARE(g.key(), QStringLiteral("ShowElementiDelPiano"));
    QVERIFY(!g.view.alertBox()->shown());

    // "Riprova" asks the last entry again and fills its page; back is where the tap left it.
    g.queue(okNode(QStringLiteral("Punto critico stradale")));
    g.view.content()->retry();
    // The retry is a request of its own and raises the total to 3.
    QVERIFY(g.waitAnswers(3));
    QCOMPARE(g.aliases().last(), QStringLiteral("EP_PC_Stradale"));
    QVERIFY(!g.view.content()->failed());
    QCOMPARE(g.view.titoloElementiDelPiano(), QStringLiteral("Punto critico stradale"));
    QCOMPARE(g.key(), QStringLiteral("ShowElementiDelPiano"));
    g.back();
    QCOMPARE(g.view.currentState(), QStringLiteral("ShowElementiDelPiano"));
}

// Two entries are tapped in turn and the first answer is made to arrive last. The view must keep
// to the latest tap, whatever the order of the answers.
void TestGuida::lateAnswerOfAnEarlierTapIsDropped()
{
    Guide g;
    g.view.start();
    g.view.setCurrentState(QStringLiteral("ShowElementiDelPiano"));
    // hold() keeps this answer back until release() is called, which fixes the arrival order
    // instead of leaving it to timing.
    g.network.enqueue(ViewPath, ReplayNetwork::Answer::json(json(okNode(QStringLiteral("Centro")))).hold());
    g.view.entry_clickHandler(QStringLiteral("COC"));
    g.queue(okNode(QStringLiteral("Volontari")));
    g.view.entry_clickHandler(QStringLiteral("AssociazioniDiVolontariato"));
    // Waits for the page rather than with waitAnswers(), because the first answer is still held at
    // this point.
    QVERIFY(QTest::qWaitFor([&] { return g.view.currentState() == QLatin1String("ShowInfoAssociazioniDiVolontariato"); }));
    // Has to succeed, or no late answer would be delivered and the checks below would prove
    // nothing.
    QVERIFY(g.network.release());
    QVERIFY(g.waitAnswers(2));
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    QCOMPARE(g.aliases(), (QStringList{QStringLiteral("EP_COC"), QStringLiteral("EP_AssociazioniDiVolontariato")}));
    // The operations centre's text never lands on the associations' page.
    QCOMPARE(g.view.currentState(), QStringLiteral("ShowInfoAssociazioniDiVolontariato"));
    QCOMPARE(g.view.titoloElementiDelPiano(), QStringLiteral("Volontari"));
    // The late answer must not touch the store either; the item's alias stays that of the second
    // tap.
    QCOMPARE(g.store().text(ContentClient::ItemAliasKey), QStringLiteral("EP_AssociazioniDiVolontariato"));
}

// Only a swipe with a negative second argument clears the stored state; the sideways and opposite
// ones leave it. The view itself does not move: the section stays open, but there is no longer a
// state to go back to.
void TestGuida::swipeUpClearsTheState()
{
    Guide g;
    g.view.start();
    g.view.header_clickHandler(QStringLiteral("openColseElementiDelPiano"));
    g.view.swipeHandler(1, 0);
    QCOMPARE(g.key(), QStringLiteral("ShowList"));
    g.view.swipeHandler(0, 1);
    QCOMPARE(g.key(), QStringLiteral("ShowList"));
    g.view.swipeHandler(0, -1);
    QVERIFY(!g.keySet());
    QCOMPARE(g.view.currentState(), QStringLiteral("ShowElementiDelPiano"));
}

// Runs on a QCoreApplication, so no display is needed. The moc file is included after it because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestGuida)
#include "tst_guida.moc"
