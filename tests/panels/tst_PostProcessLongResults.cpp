// The Postprocess charts on long results: read in slices as a whole, each
// probe's chart spanning its own samples, a long line set named once.
#include "PostProcessPages.h"

#include <QtTest>

class tst_PostProcessLongResults : public QObject
{
    Q_OBJECT

private slots:
    void slicesGiveTheWholeReading_data();
    void slicesGiveTheWholeReading();
    void chartsSpanTheirOwnProbe_data();
    void chartsSpanTheirOwnProbe();
    void longLineIsNamedOnce();
};

void tst_PostProcessLongResults::slicesGiveTheWholeReading_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("content");
    // 8,000 samples: more than the chart keeps on a screen 1,600 pixels wide,
    // so the series are thinned per pixel column while the slices come in.
    QTest::newRow("velocity of a long run") << 21 << "Velocity U" << "probes/0/U" << longProbeFile(true, 8000);
    QTest::newRow("pressure of a long run") << 21 << "Pressure P" << "probes/0/p" << longProbeFile(false, 8000);
    QTest::newRow("free surface, a time folder a slice") << 22 << "FreeSurface" << QString() << QString();
}

// A history read in slices of 16 kB, the chart filling in between them,
// ends with exactly the points a chart read at once shows.
void tst_PostProcessLongResults::slicesGiveTheWholeReading()
{
    QFETCH(int, page);
    QFETCH(QString, field);
    QFETCH(QString, file);
    QFETCH(QString, content);
    QString whole;
    for (const qint64 slice : {qint64(-1), qint64(16000)}) {
        Post p;
        QVERIFY(p.ready);
        if (!file.isEmpty())
            QVERIFY(GoldenFile::write(p.f.path("postProcessing/" + file), content));
        if (slice > 0)
            p.post->setSliceBytes(slice);
        p.open(page);
        QVERIFY(p.f.pickPageCombo(ObjectNames.cboFields, field));
        QVERIFY(p.f.clickCell(1, 0));
        if (slice > 0)
            QVERIFY2(p.post->isFilling(), "the first slice leaves results to read");
        QTRY_VERIFY_WITH_TIMEOUT(!p.post->isFilling(), 60000);
        QCOMPARE(p.chartCount(), 1);
        if (slice < 0)
            whole = ChartDump::exactPoints(p.chart());
        else
            QCOMPARE(ChartDump::exactPoints(p.chart()), whole);
        QVERIFY(p.f.messages.boxes.isEmpty());
    }
}

void tst_PostProcessLongResults::chartsSpanTheirOwnProbe_data()
{
    QTest::addColumn<QSize>("window");
    QTest::newRow("1920 x 1080") << QSize(1920, 1080);
    QTest::newRow("1366 x 768") << QSize(1366, 768);
}

// Each probe's chart spans its own samples: the second probe's chart does
// not keep the first one's range. Lines are straight, so no series leaves
// the range of its samples.
void tst_PostProcessLongResults::chartsSpanTheirOwnProbe()
{
    QFETCH(QSize, window);
    Post p;
    QVERIFY(p.ready);
    p.f.window->resize(window);
    p.open(21);
    QString text;
    for (const QString &field : {QStringLiteral("Velocity U"), QStringLiteral("Pressure P")}) {
        QVERIFY(p.f.pickPageCombo(ObjectNames.cboFields, field));
        for (int row : {0, 1}) {
            QVERIFY(p.f.clickCell(row, 0));
            QTRY_VERIFY(!p.post->isFilling());
            text += ChartDump::ranges(p.chart());
        }
    }
    COMPARE_GOLDEN_FILE(text, DataDir + "chartRanges.expected");
}

// A probe file holding a line too long for any probe file (17 MB here, past
// the limit of 16 MB) is named in one warning; the samples around it are drawn.
void tst_PostProcessLongResults::longLineIsNamedOnce()
{
    Post p;
    QVERIFY(p.ready);
    const QString path = p.f.path("postProcessing/probes/0/p");
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::Append));
        QVERIFY(file.resize(file.size() + 17 * 1024 * 1024)); // zero bytes, no line break
        QVERIFY(file.seek(file.size()) && file.write("\n          0.5       2447.54       485.594\n") > 0);
    }
    p.open(21);
    QVERIFY(p.f.pickPageCombo(ObjectNames.cboFields, "Pressure P"));
    QVERIFY(p.f.clickCell(0, 0));
    QTRY_VERIFY_WITH_TIMEOUT(!p.post->isFilling(), 30000);
    QCOMPARE(p.f.messages.texts(),
             QStringList{"WARNING!! " + UserMsg.longLineSkipped + "postProcessing/probes/0/p"});
    QVERIFY(chartText(p.chart()).contains("(0.5, 2447.54)"));
    QVERIFY(p.f.clickCell(1, 0));
    QTRY_VERIFY_WITH_TIMEOUT(!p.post->isFilling(), 30000);
    QCOMPARE(p.f.messages.boxes.size(), 1);
}

QTEST_MAIN(tst_PostProcessLongResults)
#include "tst_PostProcessLongResults.moc"
