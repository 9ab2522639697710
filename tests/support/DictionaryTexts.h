#pragma once

// Dictionary texts read as OpenFOAM reads them, or refused: comments in each
// place a value may have one, references, and damaged files. The unit suite
// holds our verdict against the expected one; the openfoam suite holds both
// against foamDictionary.
#include <QByteArray>
#include <QList>
#include <QString>

namespace DictionaryTexts {

struct Row
{
    const char *name;
    QByteArray text;    // the body, after header()
    int line;           // of the fault, counted in the body; 0 when OpenFOAM reads it
    QString reason;     // a part of our reason for a refusal
    QString key;        // an entry to compare when it reads (empty: none)
    QString value;      // its value as OpenFOAM reads it
    int runOnLine = 0;  // the body line of an entry OpenFOAM reads on past its line
};

inline QByteArray header()
{
    return "FoamFile\n{\n    version     2.0;\n    format      ascii;\n    class       dictionary;\n"
           "    object      controlDict;\n}\n";
}

inline int headerLines()
{
    return 7;
}

inline QList<Row> rows()
{
    return {
        // Comments after values, in each form the tutorials have them.
        {"comment after the semicolon", "writeInterval 100; // every 0.001s\n", 0, {}, "writeInterval", "100"},
        {"comment right after the semicolon", "rampTime 3.017;//6.034;\n", 0, {}, "rampTime", "3.017"},
        {"comment after a word", "writeControl adjustable; //timeStep;\n", 0, {}, "writeControl", "adjustable"},
        {"comment after the application", "application simpleFoam;   // Change to potentialFoam\n", 0, {},
         "application", "simpleFoam"},
        {"comment in a block", "ddtSchemes\n{\n    default         Euler; //steadyState\n}\n", 0, {},
         "ddtSchemes/default", "Euler"},
        {"comment inside the value", "startFrom latestTime//startTime\n;\nstopAt endTime;\n", 0, {}, "startFrom",
         "latestTime"},
        {"block comment inside the value", "endTime /* was 2 */ 3;\n", 0, {}, "endTime", "3"},
        {"entry commented out over lines", "/*\nendTime 5;\n*/\nendTime 6;\n", 0, {}, "endTime", "6"},
        {"verbatim code with braces", "code\n#{\n    if (a) { b(); } // }\n#};\nendTime 7;\n", 0, {}, "endTime",
         "7"},
        {"unclosed block comment at the end", "endTime 8;\n/* to the end\n", 0, {}, "endTime", "8"},
        {"quoted slashes", "libs (\"lib//a.so\");\nendTime 9;\n", 0, {}, "endTime", "9"},
        {"stray semicolons", "endTime 10;;\n;\n", 0, {}, "endTime", "10"},
        // References and directives are kept as text; OpenFOAM resolves them.
        {"reference", "depth 0.4;\nendTime $depth;\n", 0, {}, "depth", "0.4"},
        {"scoped reference", "sub\n{\n    depth 2;\n}\nendTime $sub.depth;\n", 0, {}, "sub/depth", "2"},
        {"unknown entry as a whole entry", "endTime 11;\n$missing;\n", 0, {}, "endTime", "11"},
        {"known directive", "endTime 12;\n#remove deltaT\n", 0, {}, "endTime", "12"},
        {"expression", "depth 2;\nendTime #eval{ 2*$depth };\n", 0, {}, "depth", "2"},
        {"references inside an expression",
         "radius 0.5;\nhalfAngle 45;\ny #eval{ $radius*sin(degToRad($halfAngle)) };\n", 0, {}, "radius", "0.5"},
        // Brackets that close outside the word they opened in (annularCombustorTurbine).
        {"expression with blanks before its brackets close",
         "r0 34;\nt -10;\nx #eval{ $r0*cos(degToRad($t   )) };\ny $x;\n", 0, {}, "r0", "34"},
        // A list of entries with no name, as polyMesh/boundary holds its patches.
        {"unnamed list of entries", "2\n(\n    inlet\n    {\n        type patch;\n    }\n    walls { type wall; }\n)\n",
         0, {}, {}, {}},
        // An entry whose ";" is missing takes the next line into its value.
        {"missing semicolon before the next entry", "endTime 1\ndeltaT 0.001;\n", 0, {}, "endTime",
         "1 deltaT 0.001", 1},
        // Damaged files.
        {"missing semicolon at the end", "endTime 1;\ndeltaT 0.001\n", 2, "no ';'", {}, {}},
        {"missing semicolon in a block", "sub\n{\n    type zeroGradient\n}\n", 3, "no ';'", {}, {}},
        {"extra opening brace", "endTime 1;\n{\ndeltaT 2;\n", 2, "where an entry's name", {}, {}},
        {"unclosed block", "sub\n{\n    type zeroGradient;\n", 1, "not closed", {}, {}},
        {"stray closing brace", "endTime 1;\n}\n", 2, "closes no block", {}, {}},
        {"unclosed list", "vector (1 2 3;\nendTime 1;\n", 1, "no ';'", {}, {}},
        {"stray closing bracket", "endTime 1;\n)\n", 2, "where an entry's name", {}, {}},
        {"single quote", "endTime 'a';\n", 1, "starts no token", {}, {}},
        {"zero byte", QByteArray("endTime 1;\n\0x 2;\n", 16), 2, "starts no token", {}, {}},
        {"malformed number", "endTime 1-2;\n", 1, "is no number", {}, {}},
        {"two decimal points", "endTime 2.3.4;\n", 1, "is no number", {}, {}},
        {"unclosed string", "application \"interFoam;\nendTime 1;\n", 1, "string", {}, {}},
        {"undefined reference", "endTime $nothing;\n", 1, "names no entry", {}, {}},
        // A pattern key answers a reference only where it copies a block.
        {"reference only a pattern key would answer", "\"end.*\" 1;\nendTime $endValue;\n", 2, "names no entry", {},
         {}},
        {"reference from a block only a pattern key there would answer",
         "sub\n{\n    \"d.*\" 2;\n    e $depth;\n}\n", 4, "names no entry", {}, {}},
        // A block is named only once read, and only a plain name is looked for further up.
        {"reference to the block being read", "sub\n{\n    depth 2;\n    e $sub;\n}\n", 4, "names no entry", {}, {}},
        {"reference past a stray brace to the block being read",
         "sub\n{\n    depth 2\n};\nendTime\n{\n    $sub;\n}\n", 7, "names no entry", {}, {}},
        {"plain reference found further up", "depth 2;\nsub\n{\n    e $depth;\n}\n", 0, {}, {}, {}},
        {"scoped reference not looked for further up",
         "sub\n{\n    depth 2;\n}\nx\n{\n    e $sub.depth;\n}\n", 7, "names no entry", {}, {}},
        {"dotted key not looked for further up", "alpha.water 2;\nx\n{\n    e $alpha.water;\n}\n", 4,
         "names no entry", {}, {}},
        {"block copied through a pattern key", "\"s.*\"\n{\n    depth 3;\n}\nsub\n{\n    $solver;\n}\n", 0, {},
         "sub/depth", "3"},
        {"unknown directive", "endTime 1;\n#frobnicate\n", 2, "no directive", {}, {}},
        // #includeFunc takes one word, its arguments in brackets within it: the line reads on.
        {"one-line functions block with #includeFunc", "functions { #includeFunc residuals }\nendTime 3;\n", 0, {},
         "endTime", "3"},
        {"#includeFunc with arguments in a one-line block",
         "functions { #includeFunc residuals(p_rgh,U) }\nendTime 4;\n", 0, {}, "endTime", "4"},
        {"#includeFunc of a quoted name", "functions { #includeFunc \"wallShearStress\" }\nendTime 5;\n", 0, {},
         "endTime", "5"},
        {"#includeFunc of a quoted text with a blank", "functions { #includeFunc \"residuals(p_rgh, U)\" }\n", 1,
         "names no function", {}, {}},
        {"missing include", "endTime 1;\n#include \"noSuchFile\"\n", 2, "noSuchFile does not exist", {}, {}},
        {"unclosed verbatim code", "code #{ int a;\nendTime 1;\n", 1, "not closed", {}, {}},
        {"list shorter than its count", "v nonuniform List<scalar> 3(1 2);\n", 1, "holds 2 elements", {}, {}},
        {"number as a name", "(1 2);\n", 1, "where an entry's name", {}, {}},
        {"unnamed list of words", "2\n(\n    a\n    b\n)\n", 3, "no ';'", {}, {}},
        // A "$" alone takes the token after it as the name it refers to.
        {"lone $ before a name and a value", "b 1;\n$ b 1;\n", 2, "where an entry's name", {}, {}},
        {"lone $ before a number", "a ( $ 1 );\n", 1, "'$' alone", {}, {}},
        {"lone $ before a bracket", "a ($);\n", 1, "'$' alone", {}, {}},
        {"lone $ naming an entry", "b 3;\na ( $ b );\n", 0, {}, "b", "3"},
        // "#inputMode error": a key given again stops OpenFOAM ("duplicate entry").
        {"key given twice under #inputMode error", "#inputMode error\nendTime 1;\nendTime 2;\n", 3,
         "\"endTime\" is given again", {}, {}},
        {"block given twice under #inputMode error", "#inputMode error\nsub { a 1; }\nsub { b 2; }\n", 3,
         "\"sub\" is given again", {}, {}},
        {"#error before a key given again", "endTime 1;\n#error endTime 2;\n", 2, "\"endTime\" is given again", {},
         {}},
        {"the same key in another block under #inputMode error",
         "#inputMode error\nendTime 1;\nsub\n{\n    endTime 2;\n}\n", 0, {}, "endTime", "1"},
        {"#inputMode merge after error", "#inputMode error\n#inputMode merge\nendTime 1;\nendTime 2;\n", 0, {}, {},
         {}},
    };
}

} // namespace DictionaryTexts
