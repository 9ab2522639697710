// The shared constants are written into dictionaries, project files and
// message boxes, and looked up by object name; a changed character breaks
// files that OpenFOAM or older projects rely on. Each row pins one text.

#include "CaseFileConstants.h"
#include "SharedConstants.h"

#include <QtTest>

// Qt Test runs each private slot in the order it is declared; a slot ending in _data fills a
// table, and the slot of the same name without the suffix then runs once per row of that table.
class tst_SharedConstants : public QObject
{
    Q_OBJECT

private slots:
    // Each text constant is read while its row is built, so texts() only compares two strings, and
    // a failing row's name says which constant changed.
    void texts_data();
    void texts();
    void userMessages();
    void objectNamesInOrder();
    void boundaryConditionTypesInOrder();
    void lineMarkers();
    void treeColumnsAndColours();
};

void tst_SharedConstants::texts_data()
{
    QTest::addColumn<QString>("actual");
    QTest::addColumn<QString>("expected");

    // The lambda makes each row a single call: the row name, the text the headers give now, and
    // the text files on disk expect.
    const auto row = [](const char *name, const QString &actual, const QString &expected) {
        QTest::newRow(name) << actual << expected;
    };

    // A group's members are joined with '|' in one row, so a single comparison shows the whole
    // group and where it differs; the order of the list fixes the order of the expected text.
    row("NameClass", QStringList({NameClass.mesh, NameClass.preprocess, NameClass.numSim, NameClass.numSetup,
                                  NameClass.postprocess}).join('|'),
        "Mesh|Preprocess|NumSim|NumSetup|Postprocess");
    row("NameFolder", QStringList({NameFolder.home, NameFolder.zeroOrig, NameFolder.constant, NameFolder.system,
                                   NameFolder.triSurface, NameFolder.polyMesh, NameFolder.postProcessing}).join('|'),
        "home|0.orig|constant|system|triSurface|polyMesh|postProcessing");
    // QString + char appends that one character, so '|' works here as well as in join().
    row("NameFolder_PostProcessing", NameFolder_PostProcessing.probes + '|' + NameFolder_PostProcessing.line,
        "probes|line");
    row("AccessibleName", QStringList({AccessibleName.change, AccessibleName.save, AccessibleName.changeAll,
                                       AccessibleName.saveAll}).join('|'),
        "Change|Save|ChangeAll|SaveAll");
    row("KeysMsg", KeysMsg.ok + '|' + KeysMsg.error + '|' + KeysMsg.warning, "OK|ERROR|WARNING");
    // Joined with no delimiter, the expected "=\n\t " pins equal, newline, tab and blank, in that
    // order: four characters in all.
    row("Separator", Separator.equal + Separator.newLine + Separator.tab + Separator.blank, "=\n\t ");
    // Every extension keeps its leading dot, as callers append it straight to a base name.
    row("Extension", Extension.stl + Extension.foam + Extension.obj + Extension.dat, ".stl.foam.obj.dat");
    row("BoundaryName", QStringList({BoundaryName.inlet, BoundaryName.outlet, BoundaryName.front,
                                     BoundaryName.back, BoundaryName.bottom, BoundaryName.top,
                                     BoundaryName.sides}).join('|'),
        "inlet|outlet|front|back|bottom|top|sides");
    row("BoundaryValue", BoundaryValue.patch + '|' + BoundaryValue.wall + '|' + BoundaryValue.empty,
        "patch|wall|empty");
    row("NameVar", NameVar.intKind + '|' + NameVar.doubleKind, "int|double");
    row("TypeMeshValues", TypeMeshValues.staticMesh + '|' + TypeMeshValues.dynamicMesh, "static|dynamic");
    row("SpaceMeshValues", SpaceMeshValues.twoD + '|' + SpaceMeshValues.threeD, "2D|3D");
    row("ExecTypeValues", ExecTypeValues.serial + '|' + ExecTypeValues.parallel, "Serial|Parallel");
    row("BoolValues", QStringList({BoolValues.yes, BoolValues.no, BoolValues.on, BoolValues.off,
                                   BoolValues.trueText, BoolValues.falseText}).join('|'),
        "yes|no|on|off|true|false");
    row("EffectAccordionValues", EffectAccordionValues.horz + '|' + EffectAccordionValues.vert, "Horz|Vert");
    // The case is part of each unit ("Kg", "N", "Pa"), since these texts are written out as they
    // stand.
    row("Units", QStringList({Units.s, Units.m, Units.degree, Units.m_s, Units.m_s2, Units.m2_s, Units.m2_s2,
                              Units.m2_s3, Units.m_s3, Units.kg_m3, Units.kgm_s2, Units.one_s, Units.n,
                              Units.pa}).join('|'),
        "s|m|degree|m/s|m/s2|m2/s|m2/s2|m2/s3|m/s3|Kg/m3|Kg*m/s2|1/s|N|Pa");
    row("CodeExec", QStringList({CodeExec.blockMesh, CodeExec.surfaceFeatureExtract, CodeExec.snappyHexMesh,
                                 CodeExec.checkMesh, CodeExec.extrudeMesh, CodeExec.topoSet, CodeExec.setFields,
                                 CodeExec.decomposePar, CodeExec.run, CodeExec.stopSimulation}).join('|'),
        "blockMesh|surfaceFeatureExtract|snappyHexMesh|checkMesh|extrudeMesh|topoSet|setFields|decomposePar|run|"
        "stopSimulation");
    // Two entries hold their own double quotes and a '|' or '*' inside them; those belong to the
    // value, so the joined text alone cannot show where such an entry ends. lineMarkers() pins
    // their lengths.
    row("TypeNamesSolvers", QStringList({TypeNamesSolvers.pimple, TypeNamesSolvers.alphaWater,
                                         TypeNamesSolvers.alphaWaterAll, TypeNamesSolvers.pcorr,
                                         TypeNamesSolvers.p_rgh, TypeNamesSolvers.u, TypeNamesSolvers.nuTilda,
                                         TypeNamesSolvers.r, TypeNamesSolvers.k, TypeNamesSolvers.epsilon,
                                         TypeNamesSolvers.omega, TypeNamesSolvers.cellDisplacement,
                                         TypeNamesSolvers.cellDisplacementAll,
                                         TypeNamesSolvers.porosityIndex}).join('|'),
        "PIMPLE|alpha.water|\"alpha.water.*\"|pcorr|p_rgh|U|nuTilda|R|k|epsilon|omega|cellDisplacement|"
        "\"(cellDisplacement|cellDisplacementFinal)\"|porosityIndex");

    // Stylesheets are compared character for character, blanks and semicolons included: the
    // floating dock has no blank after its first ';' while the field styles do, and both forms are
    // pinned as they are.
    row("StyleSheet 0 grey text", StyleSheet.greyText, "color: rgb(120, 120, 120);");
    row("StyleSheet 1 group background", StyleSheet.groupBackground, "background-color: rgb(46, 52, 54);");
    row("StyleSheet 2 floating dock", StyleSheet.floatingDock,
        "background-color: rgb(46, 52, 54);color: white;");
    row("StyleSheet 3 field valid", StyleSheet.fieldValid, "background-color: white; color: black;");
    row("StyleSheet 4 field invalid", StyleSheet.fieldInvalid, "background-color: rgb(220, 80, 80);");
    row("StyleSheet 5 line edit valid", StyleSheet.lineEditValid, "border-color: rgb(70, 70, 70); color: white;");
    row("StyleSheet 6 line edit rejected", StyleSheet.lineEditRejected,
        "border-color: rgb(70, 70, 70); color: red;");
    row("StyleSheet 7 check box", StyleSheet.checkBox, "background-color: rgb(243, 243, 243); color: black;");
    row("StyleSheet 8 tree button", StyleSheet.treeButton,
        "QPushButton{ color: white; } :disabled{ color: rgb(120, 120, 120);}");
    row("StyleSheet 9 row button", StyleSheet.rowButton, "color: rgb(180, 180, 180);");
    row("StyleSheet 10 selected row", StyleSheet.selectedRow, "background-color: rgb(70, 70, 70);");
    row("StyleSheet 11 tree cell", StyleSheet.treeCell, "background-color: rgb(70, 70, 70);color: white;");
    row("StyleSheet 12 status bar", StyleSheet.statusBar, "background-color: rgb(136, 138, 133); color: black;");

    // Single texts have one row each; "Modified: " ends in a blank that the text after it relies
    // on.
    row("TextMsg", TextMsg, "Modified: ");
    row("SeparatorFile", SeparatorFile, "/");
    row("NameProgram", NameProgram, "TIDLOX");
    row("MsgCorrectEnd", MsgCorrectEnd, "End");
    row("KeySave", KeySave, "*");
    row("KeyComment", KeyComment, "//");
    row("CboStringDefault", CboStringDefault, "-- Select --");
    row("Name_TitleEdit", Name_TitleEdit, "Attributes");
    row("StringVersion", StringVersion, "v2.3");
    row("EndFunc", EndFunc, ");");
    row("EndLine", EndLine, ";\n");

    row("LstTypeGeometry", LstTypeGeometry.triSurfaceMesh + '|' + LstTypeGeometry.searchableBox,
        "triSurfaceMesh|searchableBox");
    row("Format", Format.ascii, "ascii");
    // These are the header names of a case dictionary; className is written as "class".
    row("ClassName", QStringList({ClassName.dictionary, ClassName.uniformDimensionedVectorField,
                                  ClassName.volScalarField, ClassName.volVectorField,
                                  ClassName.pointVectorField}).join('|'),
        "dictionary|uniformDimensionedVectorField|volScalarField|volVectorField|pointVectorField");
    row("PropNamesCabFile", QStringList({PropNamesCabFile.version, PropNamesCabFile.format,
                                         PropNamesCabFile.className, PropNamesCabFile.location,
                                         PropNamesCabFile.object}).join('|'),
        "version|format|class|location|object");
}

// QCOMPARE prints both strings when they differ, under the row name from texts_data().
void tst_SharedConstants::texts()
{
    QFETCH(QString, actual);
    QFETCH(QString, expected);
    QCOMPARE(actual, expected);
}

// Callers join these to other text without adding blanks, so the edges matter.
void tst_SharedConstants::userMessages()
{
    // Built in member order, so index i here must match index i of expected.
    const QStringList actual = {
        UserMsg.chooseProjectParent, UserMsg.projectNotCreated, UserMsg.projectNotLoaded, UserMsg.notProject,
        UserMsg.chooseProjectFolder, UserMsg.fileNotSaved, UserMsg.addStlFile, UserMsg.addDatFile,
        UserMsg.fileNotExist, UserMsg.fileNotDeleted, UserMsg.fileNotLoaded, UserMsg.fileWillBeCreated,
        UserMsg.folderNotExist, UserMsg.notFound, UserMsg.areYouSure, UserMsg.noRowSelected, UserMsg.noOpenGL,
        UserMsg.runBlockMeshForPatches, UserMsg.runBlockMeshForExtrusion, UserMsg.selectPatches, UserMsg.copyFailed,
        UserMsg.sectionNotFound, UserMsg.noSecondWater, UserMsg.noItemAdded, UserMsg.assignPatchNames,
        UserMsg.itemEmpty, UserMsg.saveProblem, UserMsg.notInitialized, UserMsg.vectorSizeMismatch,
        UserMsg.noResults};
    // Two messages begin with a blank (" not found.", " has not been initialized") because a
    // caller puts a name in front of them.
    const QStringList expected = {
        "Choose the folder to make the new project in",
        "The project has not been created",
        "The project has not been loaded",
        "Not find a project of TIDlox.",
        "Choose the project folder to open (the one holding 0.orig)",
        "The file has not been saved.",
        "Add new .stl file",
        "Add new .dat file",
        "The file does not exist",
        "The file could not be deleted.",
        "The file could not be loaded.",
        "The file does not exist and will be created.",
        "Not exist folder.",
        " not found.",
        "Are you sure?",
        "You have not selected any row.",
        "Couldn't initialize the OpenGL context.",
        "Unable to load patch options. You must execute the blockMesh command.",
        "Unable to load. You must execute the blockMesh command.",
        "You must select patches.",
        "Ups, failed to copy item",
        "The required section was not found.",
        "You cannot create another item called \"water\"",
        "Cannot save file because no item has been added",
        "Please, You must assign the names of the patches (Edit -> Set Name Patches)",
        "The item is empty",
        "A problem occurred while the file was being saved",
        " has not been initialized",
        "The vector size of the elements doesn't match",
        "I'm sorry, the results are not available.",
    };
    // The loop below takes its bound from expected and reads actual at the same index, so the size
    // of actual is checked first.
    QCOMPARE(actual.size(), 30);
    // Compared one by one, so a failure names the single message that changed rather than one long
    // joined text.
    for (int i = 0; i < expected.size(); ++i)
        QCOMPARE(actual.at(i), expected.at(i));
}

void tst_SharedConstants::objectNamesInOrder()
{
    // The object names are looked up at run time, so every character counts, trailing underscores
    // and capitals included.
    const QStringList actual = {
        ObjectNames.subWindows, ObjectNames.subWindowsDockOutput, ObjectNames.subWindowsDockLog,
        ObjectNames.subWindowsNamePatches, ObjectNames.mainTidlox, ObjectNames.gridMain, ObjectNames.formMain,
        ObjectNames.treeInput, ObjectNames.treeNamePatches, ObjectNames.tableInput, ObjectNames.formInfoSettings,
        ObjectNames.dockOutput, ObjectNames.dockLog, ObjectNames.hBoxManual, ObjectNames.hBoxResultCbos,
        ObjectNames.hBoxResultNameSensor, ObjectNames.vBoxResultoNameSensor, ObjectNames.vBoxBtn,
        ObjectNames.widgetLines, ObjectNames.widgetPermormance, ObjectNames.widgetResiduals,
        ObjectNames.widgetComboBoxAdd, ObjectNames.widgetCbos, ObjectNames.widgetVectorTree,
        ObjectNames.groupBoxFieldsLineProbes, ObjectNames.groupBoxFieldsPunProbes, ObjectNames.qGroupBoxManual,
        ObjectNames.btnStatusBar, ObjectNames.btnWaveTheoryRange, ObjectNames.progressBar,
        ObjectNames.chkConvertToMeters, ObjectNames.chkZoneFaces, ObjectNames.chkFreeSurfaces,
        ObjectNames.chkFieldsU, ObjectNames.chkFieldsP, ObjectNames.chkFieldsK, ObjectNames.chkFieldsDissipation,
        ObjectNames.chkFieldsViscosity, ObjectNames.chkFieldsSpecificDissipation, ObjectNames.chkFieldsAlphaWater,
        ObjectNames.cboAdd, ObjectNames.cboFields, ObjectNames.rdoBtnManual, ObjectNames.rdoBtnAuto,
        ObjectNames.lbl, ObjectNames.lblOpenFoamPreferences, ObjectNames.lblParaviewPreferences,
        ObjectNames.resultSerie, ObjectNames.txtAuthorPreferences, ObjectNames.txtEmailPreferences,
        ObjectNames.txtPathProjectPreferences, ObjectNames.txtDateCreatedPreferences,
        ObjectNames.txtDateLastModPreferences, ObjectNames.txtDescriptionPreferences, ObjectNames.txtTreeValue1,
        ObjectNames.txtTreeValue2, ObjectNames.txtTreeValue3};
    // No name holds a blank, so the names joined with ' ' can be read back one by one.
    const QString expected =
        "SubWindows_ SubWindows_dockOutput SubWindows_dockLog SubWindows_NamePatches MainTIDLOX gridMain_ "
        "formMain_ treeInput treeNamePatches tableInput FormInfoSettings dockOutput dockLog HBoxManual "
        "HBoxResultCbos HBoxResultNameSensor VBoxResultoNameSensor VBoxBtn widgetLines widgetPermormance "
        "widgetResiduals widgetComboBoxAdd widgetCbos WidgetVectorTree groupBoxFieldsLineProbes "
        "groupBoxFieldsPunProbes qGroupBoxManual_ btnStatusBar btnWaveTheoryRange progressBar chkConvertToMeters "
        "chkZoneFaces chkFreeSurfaces chkFieldsU chkFieldsP chkFieldsK chkFieldsDissipation chkFieldsViscosity "
        "chkFieldsSpecificDissipation chkFieldsAlphaWater cboAdd cboFields rdoBtnManual_ rdoBtnAuto_ lbl "
        "lblOpenFoamPreferences lblParaviewPreferences ResultSerie txtAuthorPreferences txtEmailPreferences "
        "txtPathProjectPreferences txtDateCreatedPreferences txtDateLastModPreferences txtDescriptionPreferences "
        "TxtTreeValue1 TxtTreeValue2 TxtTreeValue3";
    // The count shows at once whether a member was added or dropped, before the longer text is
    // compared.
    QCOMPARE(actual.size(), 57);
    QCOMPARE(actual.join(' '), expected);
}

// A boundary record keeps one slot per index of this list, so order is data.
void tst_SharedConstants::boundaryConditionTypesInOrder()
{
    // all() is read by index: with the order below, "empty" has slot 0, "fixedValue" slot 10 and
    // "waveMaker" slot 17, so 18 slots in all.
    const QStringList all = LstTypePatches.all();
    QCOMPARE(all.size(), 18);
    QCOMPARE(all.join(' '),
             QStringLiteral("empty zeroGradient waveAlpha slip kqRWallFunction inletOutlet epsilonWallFunction "
                            "omegaWallFunction waveVelocity movingWallVelocity fixedValue "
                            "pressureInletOutletVelocity fixedFluxPressure totalPressure nutkWallFunction "
                            "nutkRoughWallFunction calculated waveMaker"));
}

void tst_SharedConstants::lineMarkers()
{
    // EndLine is ";\n"; its size shows that the newline is still there, which a printed failure
    // would not make plain.
    QCOMPARE(EndLine.size(), 2);
    // alphaWaterAll is the quoted "alpha.water.*": 13 characters plus its two quotes make 15.
    // cellDisplacementAll is the two names cellDisplacement (16) and cellDisplacementFinal (21),
    // the '|' between them, the brackets and the quotes: 16 + 21 + 1 + 2 + 2 = 42.
    QCOMPARE(TypeNamesSolvers.alphaWaterAll.size(), 15);
    QCOMPARE(TypeNamesSolvers.cellDisplacementAll.size(), 42);
    // QString's equality does not tell a null string from an empty one, so the first entry passes
    // as either.
    QCOMPARE(StringDelete_file, QStringList({QString(), QStringLiteral(" ")}));
    // The join fixes which characters these are and their order; the size check that follows fixes
    // how many entries there are.
    QCOMPARE(StringDelete_line.join(QString()), QStringLiteral("()[];\"="));
    QCOMPARE(StringDelete_line.size(), 7);
}

void tst_SharedConstants::treeColumnsAndColours()
{
    // These are the tree's column indices; the labels below are the headers of the same columns,
    // in the same order.
    QCOMPARE(DataTree.name, 0);
    QCOMPARE(DataTree.units, 1);
    QCOMPARE(DataTree.value, 2);
    QCOMPARE(QStringList({DataTree.nameLabel, DataTree.unitsLabel, DataTree.valueLabel}),
             QStringList({"Name", "Units", "Value"}));
    // QBrush equality compares style as well as colour, so a brush of the right colour drawn with
    // another pattern fails.
    QCOMPARE(Colors.green, QBrush(Qt::green, Qt::SolidPattern));
    QCOMPARE(Colors.red, QBrush(Qt::red, Qt::SolidPattern));
    QCOMPARE(Colors.white, QBrush(Qt::white, Qt::SolidPattern));
}

// This builds main() with a QCoreApplication; because the Q_OBJECT class is declared in this .cpp,
// the .moc include below supplies its meta-object.
QTEST_GUILESS_MAIN(tst_SharedConstants)
#include "tst_SharedConstants.moc"
