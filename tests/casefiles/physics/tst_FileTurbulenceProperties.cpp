/*
 * Qt Test cases for FileTurbulenceProperties, which holds the simulation type (laminar or RAS) and
 * the RAS block settings (RASModel and the turbulence and printCoeffs switches) of the
 * turbulenceProperties dictionary. Choices reach it through a TurbulencePageKit tree, and
 * save_Turbulence writes them: on a missing file it writes the whole text, and otherwise it edits
 * the existing lines. The tests check that switching between laminar and RAS keeps a single RAS
 * block, that a model change touches one line, and how load() reads or leaves the block. They also
 * check that the predicates test an asked name, or the held one when the name is empty, without
 * changing state.
 */
#include "FileTurbulenceProperties.h"
#include "PhysicsTestKit.h"
#include "TurbulenceKit.h"

#include <QFile>
#include <QtTest>

#include <memory>

using namespace PhysicsTestKit;

// Each test uses its own temporary project; m_page carries the page built by the last choose()
// across the calls of one test.
class TestFileTurbulenceProperties : public QObject
{
    Q_OBJECT

private slots:
    void firstSaveWritesTheWholeText_data();
    void firstSaveWritesTheWholeText();
    void switchingBackAndForthKeepsOneRASBlock();
    void blockLeftByTheLaminarResetIsReused();
    void modelChangeRewritesOnlyTheModelLine();
    void load_data();
    void load();
    void predicates_data();
    void predicates();
    void everyModelIsOmegaOrEpsilon();

private:
    /// The page as it opens for \a turbulence, then the user's choices (an
    /// empty choice leaves that row as it is).
    void choose(FileTurbulenceProperties &turbulence, const QString &type, const QString &model)
    {
        // A fresh page is built on each call, from the values held at that moment, so it starts
        // from what earlier saves and choices left; the previous page is destroyed here.
        m_page = std::make_unique<TurbulencePageKit>(&turbulence);
        m_page->choose(turbulence, type, model);
    }
    // The pointer stays valid only until the next choose() replaces m_page.
    QTreeWidget *page() const { return &m_page->tree; }
    QString text(const FileTurbulenceProperties &turbulence) const { return GoldenFile::read(turbulence.path()); }

    std::unique_ptr<TurbulencePageKit> m_page;
    const QString goldenDir = QStringLiteral(TIDLOX_TEST_DATA_DIR "/casefiles/physics/");
};

// Empty type and model leave the page as it opens, so the first row writes the laminar defaults.
void TestFileTurbulenceProperties::firstSaveWritesTheWholeText_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("golden");
    QTest::newRow("laminar") << QString() << QString() << QStringLiteral("turbulenceProperties_laminar.golden");
    QTest::newRow("RAS kOmegaSST chosen before the first save")
        << QStringLiteral("RAS") << QStringLiteral("kOmegaSST")
        << QStringLiteral("turbulenceProperties_kOmegaSST.golden");
}

void TestFileTurbulenceProperties::firstSaveWritesTheWholeText()
{
    QFETCH(QString, type);
    QFETCH(QString, model);
    QFETCH(QString, golden);
    QTemporaryDir project;
    constantPath(project, QString());
    FileTurbulenceProperties turbulence(project.path());
    QCOMPARE(turbulence.path(), project.path() + QStringLiteral("/constant/turbulenceProperties"));
    QCOMPARE(turbulence.load(), 1);
    choose(turbulence, type, model);
    // The file is missing (load() gave 1), so this save writes the whole text, including the RAS
    // choice made beforehand.
    QCOMPARE(turbulence.save_Turbulence(page()), 0);
    COMPARE_GOLDEN_FILE(text(turbulence), goldenDir + golden);
}

void TestFileTurbulenceProperties::switchingBackAndForthKeepsOneRASBlock()
{
    QTemporaryDir project;
    constantPath(project, QString());
    FileTurbulenceProperties turbulence(project.path());
    // save() writes the laminar default file, so the switches below edit existing lines.
    QCOMPARE(turbulence.save(), 0);

    // No model is chosen, so the RAS block is written with the held default kEpsilon, as the
    // reread below confirms.
    choose(turbulence, QStringLiteral("RAS"), QString());
    QCOMPARE(turbulence.save_Turbulence(page()), 0);
    const QString firstRAS = text(turbulence);
    COMPARE_GOLDEN_FILE(firstRAS, goldenDir + QStringLiteral("turbulenceProperties_switchedToRAS.golden"));

    // Going back to laminar changes the type line but leaves the RAS block in the file.
    choose(turbulence, QStringLiteral("laminar"), QString());
    QCOMPARE(turbulence.save_Turbulence(page()), 0);
    COMPARE_GOLDEN_FILE(text(turbulence), goldenDir + QStringLiteral("turbulenceProperties_switchedBack.golden"));

    choose(turbulence, QStringLiteral("RAS"), QString());
    QCOMPARE(turbulence.save_Turbulence(page()), 0);
    // The second switch to RAS reuses the kept block, so the text is identical to the first RAS
    // text.
    COMPARE_TEXT(text(turbulence), firstRAS);
    QCOMPARE(countKeyLines(text(turbulence), QStringLiteral("RAS")), 1);

    FileTurbulenceProperties reread(project.path());
    QCOMPARE(reread.load(), 0);
    QCOMPARE(reread.simulationType(), QStringLiteral("RAS"));
    QCOMPARE(reread.RAS().RASModel, QStringLiteral("kEpsilon"));
}

void TestFileTurbulenceProperties::blockLeftByTheLaminarResetIsReused()
{
    // Unticking turbulence resets the type, held and in its line; the RAS
    // block stays. A later switch to RAS must not add a second block, and the
    // model chosen then is the one the remaining block names.
    QTemporaryDir project;
    constantPath(project, QString());
    FileTurbulenceProperties turbulence(project.path());
    choose(turbulence, QStringLiteral("RAS"), QStringLiteral("kEpsilon"));
    QCOMPARE(turbulence.save_Turbulence(page()), 0);

    // The reset returns 0 and rewrites only the type line, both in the held value and in the file;
    // the RAS block written with kEpsilon stays.
    QCOMPARE(turbulence.setSimulationTypeDefault(), 0);
    QCOMPARE(turbulence.simulationType(), QStringLiteral("laminar"));
    QCOMPARE(countKeyLines(text(turbulence), QStringLiteral("RAS")), 1);
    QVERIFY(text(turbulence).contains(QStringLiteral("simulationType  laminar;")));

    FileTurbulenceProperties reopened(project.path());
    QCOMPARE(reopened.load(), 0);
    QCOMPARE(reopened.simulationType(), QStringLiteral("laminar"));
    // A fresh object reads laminar and does not read the block; choosing kOmegaSST must rewrite
    // the remaining block's model rather than add a block.
    choose(reopened, QStringLiteral("RAS"), QStringLiteral("kOmegaSST"));
    QCOMPARE(reopened.save_Turbulence(page()), 0);
    COMPARE_GOLDEN_FILE(text(reopened), goldenDir + QStringLiteral("turbulenceProperties_reusedBlock.golden"));
    QCOMPARE(countKeyLines(text(reopened), QStringLiteral("RAS")), 1);
}

void TestFileTurbulenceProperties::modelChangeRewritesOnlyTheModelLine()
{
    QTemporaryDir project;
    constantPath(project, QString());
    FileTurbulenceProperties turbulence(project.path());
    choose(turbulence, QStringLiteral("RAS"), QString());
    QCOMPARE(turbulence.save_Turbulence(page()), 0);
    // save() rewrites the same content in its own layout, so the before and after texts differ
    // only by what the model change does.
    QCOMPARE(turbulence.save(), 0); // the reference: the same lines, rewritten
    const QStringList before = text(turbulence).split(QLatin1Char('\n'));

    choose(turbulence, QString(), QStringLiteral("RNGkEpsilon"));
    QCOMPARE(turbulence.save_Turbulence(page()), 0);
    const QStringList after = text(turbulence).split(QLatin1Char('\n'));
    // Equal line counts show the model change edited a line in place rather than adding or
    // removing one.
    QCOMPARE(after.size(), before.size());
    QStringList changed;
    for (int i = 0; i < after.size(); ++i)
        if (after.at(i) != before.at(i))
            changed << after.at(i);
    // The RNG k-epsilon model is written under the name OpenFOAM selects it by.
    QCOMPARE(changed, QStringList{QStringLiteral("    RASModel        RNGkEpsilon;")});
}

void TestFileTurbulenceProperties::load_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("model");
    QTest::addColumn<bool>("turbulenceOn");
    QTest::addColumn<bool>("printCoeffsOn");

    // %1 and %2 fill the turbulence and printCoeffs switch values.
    const QString block = QStringLiteral("RAS\n{\n    RASModel        kOmega;\n    turbulence      %1;\n"
                                         "    printCoeffs     %2;\n}\n");
    QTest::newRow("RAS with on switches")
        << QStringLiteral("simulationType RAS;\n") + block.arg(QStringLiteral("on"), QStringLiteral("on")) << 0
        << QStringLiteral("RAS") << QStringLiteral("kOmega") << true << true;
    // The solver reads every switch word.
    QTest::newRow("true and yes read as on")
        << QStringLiteral("simulationType RAS;\n") + block.arg(QStringLiteral("true"), QStringLiteral("yes")) << 0
        << QStringLiteral("RAS") << QStringLiteral("kOmega") << true << true;
    QTest::newRow("off")
        << QStringLiteral("simulationType RAS;\n") + block.arg(QStringLiteral("off"), QStringLiteral("on")) << 0
        << QStringLiteral("RAS") << QStringLiteral("kOmega") << false << true;
    // The type RAS makes load() read the block; with no block present the model reads empty and
    // both switches read false, replacing the held defaults.
    QTest::newRow("RAS without its keys") << QStringLiteral("simulationType RAS;\n") << 0 << QStringLiteral("RAS")
                                          << QString() << false << false;
    // Under laminar the block is skipped, so the held defaults remain: model kEpsilon and both
    // switches true, although the block says off.
    QTest::newRow("laminar file with a RAS block: block not read")
        << QStringLiteral("simulationType  laminar;\n") + block.arg(QStringLiteral("off"), QStringLiteral("off"))
        << 0 << QStringLiteral("laminar") << QStringLiteral("kEpsilon") << true << true;
    // Without a type line the type reads empty and, as under laminar, the block is not read.
    QTest::newRow("no simulationType line: empty type, settings kept")
        << block.arg(QStringLiteral("off"), QStringLiteral("off")) << 0 << QString() << QStringLiteral("kEpsilon")
        << true << true;
}

void TestFileTurbulenceProperties::load()
{
    QFETCH(QString, body);
    QTemporaryDir project;
    QVERIFY(writeDictionary(constantPath(project, QStringLiteral("turbulenceProperties")),
                            QStringLiteral("dictionary"), body));
    FileTurbulenceProperties turbulence(project.path());
    QTEST(turbulence.load(), "result");
    QTEST(turbulence.simulationType(), "type");
    QTEST(turbulence.RAS().RASModel, "model");
    QTEST(turbulence.RAS().turbulence, "turbulenceOn");
    QTEST(turbulence.RAS().printCoeffs, "printCoeffsOn");
}

void TestFileTurbulenceProperties::predicates_data()
{
    QTest::addColumn<QString>("heldType");
    QTest::addColumn<QString>("heldModel");
    QTest::addColumn<QString>("asked");
    QTest::addColumn<bool>("ras");
    QTest::addColumn<bool>("omega");
    QTest::addColumn<bool>("epsilon");

    // A non-empty asked name is tested on its own; the held type and model play no part.
    QTest::newRow("kOmegaSST asked") << "laminar" << "kEpsilon" << "kOmegaSST" << false << true << false;
    QTest::newRow("kEpsilon asked") << "laminar" << "kOmega" << "kEpsilon" << false << false << true;
    QTest::newRow("realizableKE asked") << "laminar" << "kOmega" << "realizableKE" << false << false << true;
    QTest::newRow("RNGkEpsilon asked") << "laminar" << "kOmega" << "RNGkEpsilon" << false << false << true;
    QTest::newRow("old RNGEpsilon text is no model") << "laminar" << "kOmega" << "RNGEpsilon" << false << false
                                                    << false;
    QTest::newRow("RAS asked") << "laminar" << "kOmega" << "RAS" << true << false << false;
    // "ras" is not "RAS": the comparison is case-sensitive.
    QTest::newRow("case matters") << "RAS" << "kOmega" << "ras" << false << false << false;
    // An empty name stands for the held value: the held RAS gives ras true, and the held kOmega
    // gives omega true.
    QTest::newRow("empty asks the held kOmega, RAS") << "RAS" << "kOmega" << "" << true << true << false;
    QTest::newRow("empty asks the held realizableKE, laminar")
        << "laminar" << "realizableKE" << "" << false << false << true;
}

void TestFileTurbulenceProperties::predicates()
{
    QFETCH(QString, heldType);
    QFETCH(QString, heldModel);
    QFETCH(QString, asked);
    QTemporaryDir project;
    FileTurbulenceProperties turbulence(project.path());
    // The held type and model are set through the page, so the predicates below see them as held
    // values.
    choose(turbulence, heldType, heldModel);
    QTEST(turbulence.isSimulation_RAS(asked), "ras");
    QTEST(turbulence.isRASModel_Omega(asked), "omega");
    QTEST(turbulence.isRASModel_Epsilon(asked), "epsilon");
    // The predicates only test names; the held type and model are the same after the calls.
    QCOMPARE(turbulence.simulationType(), heldType);
    QCOMPARE(turbulence.RAS().RASModel, heldModel);
}

void TestFileTurbulenceProperties::everyModelIsOmegaOrEpsilon()
{
    QTemporaryDir project;
    FileTurbulenceProperties turbulence(project.path());
    QCOMPARE(turbulence.lstRASModel, (QStringList{"kEpsilon", "RNGkEpsilon", "realizableKE", "kOmega", "kOmegaSST"}));
    QCOMPARE(turbulence.lstSimulationType, (QStringList{"laminar", "RAS"}));
    // Comparing the two results with != requires each listed model to be exactly one of omega or
    // epsilon, never both or neither.
    for (const QString &model : turbulence.lstRASModel)
        QVERIFY2(turbulence.isRASModel_Omega(model) != turbulence.isRASModel_Epsilon(model), qPrintable(model));
}

QTEST_MAIN(TestFileTurbulenceProperties)
#include "tst_FileTurbulenceProperties.moc"
