/*
 * Checks the XML reader against the circuit metamodel by writing files into a temporary folder,
 * reading them and comparing the model's dump, or the error's text, with text spelled out here.
 * Test bodies write uuids as "@" and four digits; ids expands them before the file is written, and
 * dump shows the same four digits again. load goes from bytes through write to read, and errorOf
 * wraps read for files that must fail. The expected dump of the boards file serves two tests, one
 * for its content and one for its other encodings and layouts.
 */
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <boost/uuid/string_generator.hpp>
#include <boost/uuid/uuid_io.hpp>
#include <gtest/gtest.h>

#include "foundation/TextConversion.h"
#include "support/Circuit.h"
#include "support/ModelDump.h"
#include "support/Raises.h"
#include "support/TempFolder.h"
#include "xml/ParseError.h"
#include "xml/XmlParser.h"

namespace circuit {
namespace {

using support::dump;

using rk::zero::Model;
using rk::zero::ModelElement;
using rk::zero::ModelObserver;
using rk::zero::io::ParseError;
using rk::zero::io::XmlParser;

const rk::zero::ModelElementImpl::ReflectionPrivateTag& PUBLIC_ACCESS =
    rk::zero::ModelElementImpl::PUBLIC_ACCESS;

/// `text` with every `from` replaced by `to`.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  // The search goes on behind the inserted text, so a `to` that holds `from` is not replaced
  // again. `from` must not be empty, as an empty text is found at every position.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

/// `text` with each "@" followed by four hexadecimal digits made a uuid that ends in them: the ID that
/// `dump` shows.
std::string ids(const std::string& text) { return replaced(text, "@", "00000000-0000-4000-8000-00000000"); }

// Needs a whole uuid, so an "@" text goes through ids first: "@b001" becomes
// 00000000-0000-4000-8000-00000000b001.
boost::uuids::uuid uuidOf(const std::string& text) { return boost::uuids::string_generator()(text); }

const std::string ROOT = R"(<model xmlns="https://vemora.example/tests/circuit/2024">)";

/// A file whose root holds `body`, which thus begins on line 2.
std::string inModel(const std::string& body) { return ids(ROOT + "\n" + body + "\n</model>\n"); }

/// The UTF-8 `text` in UTF-16, with a byte order mark.
std::string utf16(const std::string& text, bool bigEndian) {
  constexpr char16_t BYTE_ORDER_MARK = 0xFEFF;
  constexpr unsigned BYTE_BITS = 8;
  constexpr char16_t BYTE_MASK = 0xFF;
  std::string bytes;
  // Each UTF-16 unit gives two bytes, the mark first: U+FEFF is written FE FF in big-endian order
  // and FF FE in little-endian, by which a reader tells the two apart. The µ of the boards file,
  // U+00B5, becomes 00 B5 or B5 00.
  for (const char16_t unit : BYTE_ORDER_MARK + fl::i18n::to_ustring(text)) {
    const auto high = static_cast<char>(unit >> BYTE_BITS);
    const auto low = static_cast<char>(unit & BYTE_MASK);
    bytes += bigEndian ? high : low;
    bytes += bigEndian ? low : high;
  }
  return bytes;
}

class XmlParserTest : public ::testing::Test {
 protected:
  // The reader looks for the root tag's namespace among the registered packages, and several tests
  // name the metamodel only through their files. Asking for it here has it made before the first
  // read.
  static void SetUpTestSuite() { Meta::get(); }

  /// A new file of the test's own folder that holds `bytes`.
  std::string write(const std::string& bytes) { return folder_.write(bytes); }

  static void read(const std::string& path, const Model& target) {
    XmlParser parser;
    parser.setModel(target);
    parser.parseFile(fl::i18n::to_ustring(path));
  }

  /// Reads `bytes` into `target`.
  void load(const std::string& bytes, const Model& target) { read(write(bytes), target); }

  /// The text of the ParseError that reading `path` into `target` raises; "nothing" if it raises none.
  static std::string errorOf(const std::string& path, const Model& target) {
    // Only a ParseError becomes text. Another exception passes through and fails the test, so it
    // cannot be taken for an expected message.
    try {
      read(path, target);
    } catch (const ParseError& error) {
      return error.what();
    }
    return "nothing";
  }

  const std::filesystem::path& folder() const { return folder_.path(); }

  Model model = Model::create();

 private:
  support::TempFolder folder_{"xml_tests"};
};

// A property of every kind, each element with its uuid, and references to elements that come before and
// after them, in another top-level element too.
const std::string BOARDS = ids(R"(<?xml version="1.0" encoding="UTF-8"?>
<model xmlns="https://vemora.example/tests/circuit/2024">
  <Board uuid="@b001" Name="main" Revision="2.5" Locked="true" Scratch="draft">
    <Layer uuid="@1a01" Depth="0.25">
      <Sublayer uuid="@1a02" Depth="1e-3"/>
      <Part class="Resistor" uuid="@c002" Code="k2" Label="Part two" Ohms="47"/>
    </Layer>
    <Component class="Resistor" uuid="@c001" Name="r1" Code="A" Label="µ-Ohm &amp; more" Ohms="100"/>
    <Component class="Resistor" uuid="@c000" Name="r0" Label="R0" Ohms="0"/>
    <Wire uuid="@e001" Pin="@c001" Via="@c000 @c002" Gauge="0.5" Colour="GREEN"/>
    <Wire uuid="@e002" Pin="@c001" Via="@c101"/>
  </Board>
  <Board uuid="@b002" Revision="1">
    <Component class="Resistor" uuid="@c101" Name="x" Label="X" Ohms="1"/>
  </Board>
</model>
)");

// Shows what the file leaves open. Name and Scratch of b002 and Gauge of e002 are unset and left
// out, while Locked, Colour and Code show false, RED and the empty text. The file writes no Wires:
// those of c001 come from the Pin of e001 and e002. Being named in a Via does not count, so c000
// keeps Wires=[]. r0 comes before r1 although the file has them the other way round, and 1e-3
// reads as 0.001.
const std::string BOARDS_DUMP = R"(Board b001 Locked=true Name=main Revision=2.5 Scratch=draft
  Component: Resistor c000 Code= Label=R0 Name=r0 Wires=[] Ohms=0
  Component: Resistor c001 Code=A Label=µ-Ohm & more Name=r1 Wires=[e001,e002] Ohms=100
  Layer: Layer 1a01 Depth=0.25
    Part: Resistor c002 Code=k2 Label=Part two Wires=[] Ohms=47
    Sublayer: Layer 1a02 Depth=0.001
  Wire: Wire e001 Colour=GREEN Gauge=0.5 Pin=c001 Via=[c000,c002]
  Wire: Wire e002 Colour=RED Pin=c001 Via=[c101]
Board b002 Locked=false Revision=1
  Component: Resistor c101 Code= Label=X Name=x Wires=[] Ohms=1
)";

// dump leaves out derived properties and the ends that name a container, so after comparing the
// text the test asks for one of each by hand.
TEST_F(XmlParserTest, AFileGivesEveryKindOfProperty) {
  load(BOARDS, model);
  EXPECT_EQ(dump(model), BOARDS_DUMP);

  const Meta& m = Meta::get();
  const ModelElement layer = model->findElement(uuidOf(ids("@1a01")));
  const ModelElement board = model->findElement(uuidOf(ids("@b001")));
  EXPECT_EQ(layer->container(), board.getImpl());
  EXPECT_EQ(layer->getPropertyValue(m.layerBoard, PUBLIC_ACCESS).getValue<ModelElement>(), board);
  EXPECT_EQ(board->getPropertyValue(m.boardSummary, PUBLIC_ACCESS).getValue<std::u16string>(), u"board main");
  // A read that succeeds must also end its transaction and lift the suspension of resolution, or
  // later changes would still run under them.
  EXPECT_FALSE(model->isInTransaction());
  EXPECT_EQ(model->getResolutionSuspension(), 0);
}

TEST_F(XmlParserTest, FormsOfXmlLoadAlike) {
  const std::string plain = replaced(BOARDS, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n", "");
  // The declared encoding and the bytes have to change together. µ is the file's one character
  // above ASCII, C2 B5 in UTF-8 and the single byte B5 in ISO-8859-1, so this one replacement
  // recodes the whole file.
  const std::string latin1 = replaced(replaced(BOARDS, "UTF-8", "ISO-8859-1"), "\xC2\xB5", "\xB5");
  const std::string asUtf16 = replaced(BOARDS, "UTF-8", "UTF-16");
  // Another prefix, other orders and quotes, comments, processing instructions, white space and CDATA
  // between the tags and within them, character references, and end tags of empty elements.
  const std::string prefixed = ids(R"(<?xml version='1.0'?>
<!-- a board -->
<?editor keep?>
<c:model xmlns:c='https://vemora.example/tests/circuit/2024'>
  <c:Board Locked='true' Scratch="draft" Revision = "2.5" Name="main"
           uuid="@b001">
    <c:Wire Gauge="0.5" Colour="GREEN" Via=' @c000
	 @c002 ' Pin="@c001" uuid="@e001"></c:Wire>
    <c:Wire uuid="@e002" Via="@c101" Pin="@c001"/>
    <![CDATA[  ]]>
    <c:Component Ohms="0" Label="R0" Name="r0" uuid="@c000" class="Resistor"/>
    <c:Component class="Resistor" uuid="@c001" Name="r1" Code="&#65;"
                 Label="&#xB5;-Ohm &#38; more" Ohms="1e2"/>
    <c:Layer Depth="25e-2" uuid="@1a01">
      <c:Part Ohms="47" Label="Part two" Code="k2" uuid="@c002" class="Resistor"/>
      <c:Sublayer Depth="0.001" uuid="@1a02"><!-- thin --></c:Sublayer>
    </c:Layer>
  </c:Board>
  <?editor fold?>
  <c:Board Revision="1" uuid="@b002"><c:Component class="Resistor" uuid="@c101" Name="x" Label="X" Ohms="1"/></c:Board>
</c:model>
)");
  // The last form writes some numbers differently too: 1e2 for 100 and 25e-2 for 0.25. One Via
  // holds a line break and a tab, which XML turns into spaces within an attribute, and the wires
  // come before the components that they name.
  const struct {
    const char* form;
    std::string bytes;
  } forms[] = {
      {"UTF-8", BOARDS},
      {"without a declaration", plain},
      {"UTF-8 with a byte order mark", "\xEF\xBB\xBF" + BOARDS},
      {"UTF-16, little-endian", utf16(asUtf16, false)},
      {"UTF-16, big-endian", utf16(asUtf16, true)},
      {"ISO-8859-1", latin1},
      {"another prefix, order and layout", prefixed},
  };
  for (const auto& row : forms) {
    const Model loaded = Model::create();
    load(row.bytes, loaded);
    EXPECT_EQ(dump(loaded), BOARDS_DUMP) << row.form;
  }
}

// A derived uuid has to come out the same on each read, for a file may refer to an element by it:
// the second Wire's Pin holds the uuid that the Component r1 gets.
TEST_F(XmlParserTest, AMissingUuidIsDerivedFromTheContainersUuidThePropertyAndTheKeyOrPosition) {
  const std::string file = inModel(R"(  <Board Name="main" Revision="2">
    <Layer Depth="1">
      <Part class="Resistor" Label="no code" Ohms="1"/>
      <Part class="Resistor" Code="x7" Label="x" Ohms="2"/>
    </Layer>
    <Component class="Resistor" Name="r1" Code="a" Label="R1" Ohms="100"/>
    <Wire/>
    <Wire Pin="ca304f17-e080-55d6-8c8e-78b0d3bea43d"/>
  </Board>
  <Board Revision="3"/>)");
  // Name-based (SHA-1) uuids; the top level's container is the uuid of the namespace's URI.
  const struct {
    // The notes at the row ends give the tag with its key, or with its position where there is no
    // key. Positions count within one tag name: the first Wire is Wire:0 although a Layer and a
    // Component stand before it. The Part without a Code has the empty key. An empty container
    // marks a top-level element.
    const char* uuid;
    const char* container;
  } expected[] = {
      {"c3ac3a50-9b03-5f38-85d8-36ac14b749eb", ""},                                      // Board:0
      {"92f75207-60c1-5225-8ad9-01d6758fef9f", ""},                                      // Board:1
      {"e1c74ebc-695a-5047-bbee-e87524b46e14", "c3ac3a50-9b03-5f38-85d8-36ac14b749eb"},  // Layer:0
      {"0dae7d6b-5ebe-55b8-ba98-612619bdf19b", "e1c74ebc-695a-5047-bbee-e87524b46e14"},  // Part: (no Code)
      {"a180d7e1-13e7-5b53-9f00-e207d0107ed2", "e1c74ebc-695a-5047-bbee-e87524b46e14"},  // Part:x7
      {"ca304f17-e080-55d6-8c8e-78b0d3bea43d", "c3ac3a50-9b03-5f38-85d8-36ac14b749eb"},  // Component:r1
      {"0ff68826-d932-5eaa-bea0-aa8d7246d823", "c3ac3a50-9b03-5f38-85d8-36ac14b749eb"},  // Wire:0
      {"c08744bf-35d1-5a93-84fb-157db0255d1e", "c3ac3a50-9b03-5f38-85d8-36ac14b749eb"},  // Wire:1
  };
  // Each model is of a constellation of its own, so both may hold the same uuids.
  for (const Model& loaded : {model, Model::create()}) {
    // Reading the same bytes into a second model shows that the uuids do not depend on the model.
    load(file, loaded);
    // The table lists each element of the file, so one made in excess would show in the count.
    EXPECT_EQ(loaded->getElementCount(), std::size(expected));
    for (const auto& row : expected) {
      const ModelElement element = loaded->findElement(uuidOf(row.uuid));
      ASSERT_TRUE(element) << row.uuid;
      const rk::zero::ModelElementImpl* container = element->container();
      EXPECT_EQ(container != nullptr ? boost::uuids::to_string(container->getUuid()) : "", row.container)
          << row.uuid;
    }
  }
  const ModelElement wire = model->findElement(uuidOf("c08744bf-35d1-5a93-84fb-157db0255d1e"));
  EXPECT_EQ(wire->getPropertyValue(Meta::get().wirePin, PUBLIC_ACCESS).getValue<ModelElement>(),
            model->findElement(uuidOf("ca304f17-e080-55d6-8c8e-78b0d3bea43d")));
}

// Each Pin names c001, and its Wires names both wires in the reverse of their order in the file.
// Setting a link from both ends would list a wire twice, and taking the Pins alone would give
// [e001,e002], as in the boards file.
TEST_F(XmlParserTest, BothEndsOfALinkMayBeWrittenWhereTheyAgree) {
  load(inModel(R"(  <Board uuid="@b001">
    <Wire uuid="@e001" Pin="@c001"/>
    <Component class="Resistor" uuid="@c001" Name="r1" Wires="@e002 @e001"/>
    <Wire uuid="@e002" Pin="@c001"/>
  </Board>)"),
       model);
  // The many-valued end keeps its written order, and no link is set twice.
  EXPECT_EQ(dump(model), R"(Board b001 Locked=false Revision=0
  Component: Resistor c001 Code= Label= Name=r1 Wires=[e002,e001] Ohms=0
  Wire: Wire e001 Colour=RED Pin=c001 Via=[]
  Wire: Wire e002 Colour=RED Pin=c001 Via=[]
)");
}

TEST_F(XmlParserTest, AReadIsOneTransaction) {
  struct Counter : ModelObserver {
    void modelChanged(const Model& /*model*/, const std::vector<Change>& changes) override {
      ++calls;
      created += std::count_if(changes.begin(), changes.end(),
                               [](const Change& change) { return change.kind == ChangeKind::Created; });
    }
    int calls = 0;
    long created = 0;
  } counter;
  model->setObserver(&counter);
  load(BOARDS, model);
  // `counter` is a local and goes before the fixture's model does, so the model must let go of it
  // here.
  model->setObserver(nullptr);
  EXPECT_EQ(counter.calls, 1);
  // Two boards, two layers, four resistors and two wires.
  EXPECT_EQ(counter.created, 10);
}

// Level n stands on line n: the root on 1, the board on 2, the layer on 3 and the sublayers from 4
// on. So the first tag that is too deep, the 257th, is reported at 257:1.
TEST_F(XmlParserTest, TagsNestUpTo256Deep) {
  // The root, the board and the layer, then sublayers: `depth` tags in all, each on a line of its own.
  const auto nested = [](int depth) {
    std::string file = ROOT + "\n<Board>\n<Layer>\n";
    for (int level = 4; level <= depth; ++level) file += "<Sublayer>\n";
    for (int level = 4; level <= depth; ++level) file += "</Sublayer>\n";
    return file + "</Layer>\n</Board>\n</model>\n";
  };
  load(nested(256), model);
  // The root tag is no element: 256 tags make a board, a layer and 253 sublayers, 255 in all.
  EXPECT_EQ(model->getElementCount(), 255U);

  // `model` is full from the read above; an empty one shows that a failed read leaves none of its
  // outer levels behind.
  const Model other = Model::create();
  const std::string path = write(nested(257));
  EXPECT_EQ(errorOf(path, other), path + ":257:1: the tag \"Sublayer\" is nested more than 256 deep");
  EXPECT_EQ(other->getElementCount(), 0U);
}

TEST_F(XmlParserTest, ABadFileRaisesWhereAndWhyAndLeavesTheModelAsItWas) {
  // The bad files collide with this board and resistor or refer to them: a uuid can be taken by
  // the model as well as by the file, and a reference may name an element that the file does not
  // hold.
  load(inModel(R"(  <Board uuid="@b0a0" Name="old" Revision="1">
    <Component class="Resistor" uuid="@c0a0" Name="r0" Label="R0" Ohms="5"/>
  </Board>)"),
       model);
  const std::string before = dump(model);
  const std::size_t count = model->getElementCount();
  const std::string nil = "00000000-0000-0000-0000-000000000000";

  // Lines and columns count from 1. Bytes that are not well-formed are reported where they stand:
  // the byte FF in a Name is at 2:16. A bad attribute name, value or reference is reported at the
  // start of its tag instead, so a tag indented by two spaces on the body's first line gives 2:3.
  const struct {
    // Two rules about keys explain several rows. A Component in a Board must have its Name, while
    // a Part in a Layer may go without its Code and then has the empty key, which only one Part of
    // that layer can hold.
    std::string file;
    // Where both ends of a link are written, they must agree: if the Pin of e001 names c001 but
    // the Wires of c001 names only e002, the wire e001 is refused. Control characters and quotes
    // in a bad value appear escaped in the message, a tab as \t.
    std::string error;  ///< after "PATH:"
  } cases[] = {
      // the XML
      {inModel("  <Board>\n  </Wire>"), "3:5: mismatched tag \"Wire\""},
      {ROOT + "\n  <Board>\n", "3:1: no element found"},
      {inModel("  <Board Name=\"\xFF\"/>"), "2:16: not well-formed (invalid token)"},
      {"<?xml version=\"1.0\" encoding=\"KOI8-R\"?>\n" + ROOT + "</model>", "1:31: unknown encoding"},
      {"<!DOCTYPE model [<!ENTITY e \"x\">]>\n" + ROOT + "</model>", "1:17: a DOCTYPE is not accepted"},
      {"<!DOCTYPE model SYSTEM \"http://example.invalid/m.dtd\">\n" + ROOT + "</model>",
       "1:54: a DOCTYPE is not accepted"},
      {inModel("  <Board Name=\"&e;\"/>"), "2:3: undefined entity \"e\""},
      {inModel("  <Board>hello</Board>"), "2:10: text is not accepted here: \"hello\""},
      {inModel("  <Board>\n    <Layer/>\n    ok\n  </Board>"), "4:5: text is not accepted here: \"ok\""},
      // names
      {R"(<circuit xmlns="https://vemora.example/tests/circuit/2024"/>)",
       "1:1: the root tag is \"circuit\", not \"model\""},
      {"<model/>", "1:1: the root tag has no namespace"},
      {R"(<model xmlns="urn:nobody"/>)", "1:1: no registered package has the namespace \"urn:nobody\""},
      {R"(<model xmlns="https://vemora.example/tests/circuit/2024" version="1"/>)",
       "1:1: the root tag has no attribute \"version\""},
      {inModel(R"(  <o:Board xmlns:o="urn:other"/>)"),
       "2:3: the tag \"Board\" is in the namespace \"urn:other\", not in the model's"},
      {inModel(R"(  <Board><Layer xmlns=""/></Board>)"), "2:10: the tag \"Layer\" has no namespace"},
      {inModel("  <Bord/>"), "2:3: unknown class \"Bord\""},
      {inModel(R"(  <Component Name="a"/>)"), "2:3: the class \"Component\" is abstract"},
      {inModel("  <Board>\n    <Component Name=\"a\"/>\n  </Board>"),
       "3:5: the class \"Component\" is abstract"},
      {inModel("  <Board>\n    <Component class=\"Nope\"/>\n  </Board>"), "3:5: unknown class \"Nope\""},
      {inModel("  <Board>\n    <Wire class=\"Layer\"/>\n  </Board>"),
       "3:5: the class \"Layer\" does not fit \"Board.Wire\""},
      {inModel("  <Board>\n    <Bogus/>\n  </Board>"), "3:5: the class \"Board\" has no property \"Bogus\""},
      {inModel("  <Board>\n    <Revision/>\n  </Board>"),
       "3:5: \"Board.Revision\" is no containment, so it is written as an attribute"},
      {inModel("  <Board>\n    <Summary/>\n  </Board>"), "3:5: \"Board.Summary\" is derived"},
      {inModel(R"(  <Board Colour="red"/>)"), "2:3: the class \"Board\" has no property \"Colour\""},
      {inModel(R"(  <Board class="Board"/>)"), "2:3: the class \"Board\" has no property \"class\""},
      {inModel(R"(  <Board xmlns:o="urn:other" o:Name="x"/>)"),
       "2:3: the attribute \"Name\" in the namespace \"urn:other\" is not accepted"},
      {inModel(R"(  <Board Wire="x"/>)"), "2:3: \"Board.Wire\" is a containment, so it is written as a tag"},
      // values
      {inModel(R"(  <Board Revision="abc"/>)"), "2:3: the text \"abc\" is no value of \"Board.Revision\""},
      {inModel(R"(  <Board Locked="yes"/>)"), "2:3: the text \"yes\" is no value of \"Board.Locked\""},
      {inModel(R"(  <Wire Colour="BLUE"/>)"), "2:3: the text \"BLUE\" is no value of \"Wire.Colour\""},
      {inModel(R"(  <Board Revision="a&#x9b;&#9;&#34;"/>)"),
       R"(2:3: the text "a\u009b\t\"" is no value of "Board.Revision")"},
      {inModel(R"(  <Board Summary="x"/>)"), "2:3: \"Board.Summary\" is derived"},
      {inModel(R"(  <Board Picture="x"/>)"),
       "2:3: \"Board.Picture\" holds a host array, which a file cannot give"},
      {inModel(R"(  <Wire Marks="1 2"/>)"),
       "2:3: \"Wire.Marks\" holds several values, which an attribute cannot give"},
      {inModel(R"(  <Wire Shade="DARK"/>)"), "2:3: the type of \"Wire.Shade\" has no text form"},
      {inModel(R"(  <Layer Board="@b0a0"/>)"),
       "2:3: \"Layer.Board\" names the container, which the nesting of the tags gives"},
      // structure
      {inModel(R"(  <Board uuid="xyz"/>)"), "2:3: the uuid \"xyz\" is malformed"},
      {inModel(R"(  <Board uuid="{@b001}"/>)"), ids("2:3: the uuid \"{@b001}\" is malformed")},
      {inModel("  <Board uuid=\"" + nil + "\"/>"), "2:3: the uuid of the tag \"Board\" is nil"},
      {inModel("  <Board uuid=\"@b001\"/>\n  <Board>\n    <Layer uuid=\"@b001\"/>\n  </Board>"),
       ids("4:5: the uuid \"@b001\" is taken")},
      {inModel("  <Board uuid=\"@b001\">\n    <Layer uuid=\"@b001\"/>\n  </Board>"),
       ids("3:5: the uuid \"@b001\" is taken")},
      {inModel("  <Board>\n    <Layer>\n      <Part class=\"Resistor\" uuid=\"@c001\" Code=\"a\"/>\n"
               "      <Part class=\"Resistor\" uuid=\"@c001\" Code=\"b\"/>\n    </Layer>\n  </Board>"),
       ids("5:7: the uuid \"@c001\" is taken")},
      {inModel(R"(  <Board uuid="@b0a0"/>)"), ids("2:3: the uuid \"@b0a0\" is taken")},
      {inModel(R"(  <Board>
    <Component class="Resistor" Name="a"/>
    <Component class="Resistor" Name="a"/>
  </Board>)"),
       "4:5: the key \"a\" of \"Board.Component\" is taken"},
      {inModel("  <Board>\n    <Component class=\"Resistor\" Code=\"a\"/>\n  </Board>"),
       "3:5: a member of \"Board.Component\" needs its key \"Name\""},
      {inModel(
           "  <Layer>\n    <Part class=\"Resistor\"/>\n    <Part class=\"Resistor\" Code=\"\"/>\n  </Layer>"),
       "4:5: the key \"\" of \"Layer.Part\" is taken"},
      {inModel("  <Board>\n    <Layer/>\n    <Layer/>\n  </Board>"),
       "4:5: a second child in the single-valued \"Board.Layer\""},
      {inModel(R"(  <Wire Pin="@dead"/>)"), ids("2:3: \"Wire.Pin\" names \"@dead\", which is no element")},
      {inModel(R"(  <Wire Pin="@b0a0"/>)"),
       ids("2:3: \"Wire.Pin\" names \"@b0a0\", a \"Board\", not a \"Component\"")},
      {inModel(R"(  <Wire Pin="@c0a0 @c0a0"/>)"), "2:3: \"Wire.Pin\" holds one reference, not 2"},
      {inModel(R"(  <Wire Via="@c0a0 nope"/>)"), "2:3: the uuid \"nope\" in \"Wire.Via\" is malformed"},
      {inModel("  <Wire Pin=\"" + nil + "\"/>"), "2:3: \"Wire.Pin\" names the nil uuid"},
      {inModel(R"(  <Board>
    <Component class="Resistor" uuid="@c001" Name="a" Wires="@e002"/>
    <Wire uuid="@e001" Pin="@c001"/>
    <Wire uuid="@e002"/>
  </Board>)"),
       ids("4:5: \"Wire.Pin\" names \"@c001\", whose \"Component.Wires\" does not name this element")},
      {inModel(R"(  <Board>
    <Component class="Resistor" Name="a" Wires="@e001"/>
    <Component class="Resistor" Name="b" Wires="@e001"/>
    <Wire uuid="@e001"/>
  </Board>)"),
       ids("4:5: \"Component.Wires\" names \"@e001\", which another element names too, though its "
           "\"Wire.Pin\" "
           "holds one")},
      // a fault after a whole tree, one of whose references names an element of the model
      {inModel("  <Board>\n    <Wire Pin=\"@c0a0\"/>\n  </Board>\n  <Bord/>"), "5:3: unknown class \"Bord\""},
  };
  for (const auto& row : cases) {
    const std::string path = write(row.file);
    EXPECT_EQ(errorOf(path, model), path + ':' + row.error) << row.file;
    // The text shows links as well. The last row's Wire names c0a0 before the fault comes, and a
    // link left over would show in that resistor's Wires.
    EXPECT_EQ(dump(model), before) << row.file;
    EXPECT_EQ(model->getElementCount(), count) << row.file;
    // An error has to end the transaction and the suspension too, or the next row would start
    // inside them.
    EXPECT_FALSE(model->isInTransaction()) << row.file;
    EXPECT_EQ(model->getResolutionSuspension(), 0) << row.file;
  }
}

TEST_F(XmlParserTest, AFileThatCannotBeReadRaisesWithItsPathAlone) {
  const std::string folder = this->folder().string();
  const std::string empty = write("");
  const std::string missing = folder + "/missing.xml";
  // The NUL row extends the path of a file that exists. System calls end a path at the NUL and
  // would open that file, so the reader has to refuse the path before that. /proc/self/mem is
  // Linux's view of the process's own memory, where address 0 is normally not mapped.
  const struct {
    std::u16string path;
    std::string error;
  } cases[] = {
      {fl::i18n::to_ustring(missing), missing + ": no such file"},
      {fl::i18n::to_ustring(folder), folder + ": is a folder, not a file"},
      {fl::i18n::to_ustring(empty), empty + ": the file is empty"},
      {fl::i18n::to_ustring(empty) + u'\0' + u"x", empty + "\\u0000x: the path holds a NUL character"},
      // Its first byte cannot be read.
      {u"/proc/self/mem", "/proc/self/mem: the file cannot be read"},
  };
  for (const auto& row : cases) {
    XmlParser parser;
    parser.setModel(model);
    try {
      parser.parseFile(row.path);
      ADD_FAILURE() << row.error;
    } catch (const ParseError& error) {
      EXPECT_EQ(error.what(), row.error);
      // Lines count from 1, so 0 stands for an error without a position.
      EXPECT_EQ(error.getPosition().line, 0U);
    }
  }
  EXPECT_EQ(model->getElementCount(), 0U);
}

// The file is one that loads without error in other tests, which leaves the skipped setModel as
// the reason to raise. The check compares the message's key, not its text.
TEST_F(XmlParserTest, AParserWithoutAModelReadsNothing) {
  const std::string path = write(BOARDS);
  XmlParser parser;
  EXPECT_RAISES(CannotCreateWithoutModel, parser.parseFile(fl::i18n::to_ustring(path)));
}

}  // namespace
}  // namespace circuit
