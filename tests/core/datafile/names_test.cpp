/*
 * Tests three parts of the data-file driver: the numbering of farm variants, the two-character
 * sort codes, and the rules a typed name must meet. The variant tests put farms in the global
 * V_Agriculteur, link them through LstVariante, then make one call to NumeroterVariantes and read
 * the results back from the farms. The code and character tests call static functions and need no
 * data. The name tests queue typed answers in ScriptedDialogs before calling SaisirNom, then
 * compare the boxes shown and the questions asked. Both fixtures reset the shared data set before
 * and after each test.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "common/text.h"
#include "model/CL_Agriculteur.h"
#include "datafile/CL_ES.h"
#include "model/DataSet.h"
#include "support/scripted_dialogs.h"

namespace {

// ---- variant numbering

struct Variants : ::testing::Test {
    void SetUp() override { programDataSet().reset(); }
    void TearDown() override { programDataSet().reset(); }

    // The farm goes into the global list because NumeroterVariantes takes no argument and works on
    // that list. The order of these calls matters: a farm created earlier is met earlier, which
    // the tests with a late parent or a cycle depend on.
    static CL_Agriculteur* farm(int no) {
        auto* f = new CL_Agriculteur;
        f->No = no;
        f->Nom = "F" + std::to_string(no);
        V_Agriculteur.ins(f);
        return f;
    }
    // Fills the parent's list and nothing in the child. EstVariante, AgriPere and the numbers are
    // left for NumeroterVariantes to work out, which is what the tests check.
    static void variantOf(CL_Agriculteur* parent, CL_Agriculteur* child) {
        parent->LstVariante.add(new EntreeVariante(child->No, child));
    }
};

TEST_F(Variants, RootsVariantsAndCounts) {
    CL_Agriculteur* lone = farm(0);
    CL_Agriculteur* root = farm(1);
    CL_Agriculteur* v1 = farm(2);
    CL_Agriculteur* v2 = farm(3);
    CL_Agriculteur* v3 = farm(4);
    CL_Agriculteur* v21 = farm(5);
    CL_Agriculteur* v22 = farm(6);
    variantOf(root, v1);
    variantOf(root, v2);
    root->LstVariante.add(new EntreeVariante(99, nullptr));  // matches no farm: removed
    variantOf(root, v3);
    variantOf(v2, v21);
    variantOf(v2, v22);
    v1->EstVariante = 1;
    lone->EstVariante = 1;  // stale: recomputed

    ES->NumeroterVariantes();

    struct Row {
        CL_Agriculteur* f;
        int no, nb;
        char est;
        CL_Agriculteur* pere;
    };
    // A root is numbered 1 and a variant gets its parent's number times 10 plus its rank: v2 is 1
    // x 10 + 2 = 12, its first variant 12 x 10 + 1 = 121. The rank skips the removed entry, so v3
    // is 13 and not 14. The count takes in all descendants: root has 3 direct variants and 2 below
    // v2, hence 5.
    for (const Row& r : std::vector<Row>{{lone, 1, 0, 0, nullptr},
                                         {root, 1, 5, 0, nullptr},
                                         {v1, 11, 0, 1, root},
                                         {v2, 12, 2, 1, root},
                                         {v3, 13, 0, 1, root},
                                         {v21, 121, 0, 1, v2},
                                         {v22, 122, 0, 1, v2}}) {
        EXPECT_EQ(r.f->NoVariante, r.no) << r.f->Nom;
        EXPECT_EQ(r.f->NbVariante, r.nb) << r.f->Nom;
        EXPECT_EQ(r.f->EstVariante, r.est) << r.f->Nom;
        EXPECT_EQ(r.f->AgriPere, r.pere) << r.f->Nom;
    }
    EXPECT_EQ(root->LstVariante.Count(), 3);
}

TEST_F(Variants, ATenthVariantAndAParentComingLater) {
    CL_Agriculteur* child = farm(0);  // numbered as a root first, then renumbered
    CL_Agriculteur* grandChild = farm(1);
    CL_Agriculteur* root = farm(2);
    variantOf(child, grandChild);
    // Nine variants come first, so child is the tenth entry of root. The tenth rank carries into
    // the next digit, giving 20, and the grandchild follows from the new number: 20 x 10 + 1 =
    // 201.
    for (int k = 0; k < 9; ++k) variantOf(root, farm(10 + k));
    variantOf(root, child);

    ES->NumeroterVariantes();

    EXPECT_EQ(child->NoVariante, 20);  // 1 x 10 + 10
    EXPECT_EQ(grandChild->NoVariante, 201);
    EXPECT_EQ(child->AgriPere, root);
    EXPECT_EQ(child->EstVariante, 1);
    EXPECT_EQ(root->NbVariante, 11);
}

TEST_F(Variants, CyclesAndSelfReferencesAreCutAtTheEntryThatClosesThem) {
    CL_Agriculteur* a = farm(0);
    CL_Agriculteur* b = farm(1);
    CL_Agriculteur* c = farm(2);
    CL_Agriculteur* self = farm(3);
    variantOf(a, b);
    variantOf(b, c);
    // Farm a is met first and stays the root; the entry in c that leads back to it is the one
    // removed. The chain then counts two descendants for a, with numbers 1, 11 and 111.
    variantOf(c, a);  // closes the cycle
    variantOf(self, self);

    ES->NumeroterVariantes();

    EXPECT_EQ(a->NoVariante, 1);
    EXPECT_EQ(a->AgriPere, nullptr);
    EXPECT_EQ(b->NoVariante, 11);
    EXPECT_EQ(c->NoVariante, 111);
    EXPECT_EQ(c->LstVariante.Count(), 0);
    EXPECT_EQ(a->NbVariante, 2);
    EXPECT_EQ(self->NoVariante, 1);
    EXPECT_EQ(self->LstVariante.Count(), 0);
    EXPECT_EQ(self->AgriPere, nullptr);
}

TEST_F(Variants, AVeryDeepChainDoesNotOverflowItsNumbers) {
    CL_Agriculteur* previous = farm(0);
    for (int k = 1; k < 30; ++k) {
        CL_Agriculteur* next = farm(k);
        variantOf(previous, next);
        previous = next;
    }
    ES->NumeroterVariantes();
    // Each level adds a digit 1, so the ninth farm holds nine of them. Further down the product no
    // longer fits an int and the number stays at INT_MAX, while the count of descendants remains
    // exact.
    EXPECT_EQ(V_Agriculteur[8]->NoVariante, 111111111);
    EXPECT_EQ(V_Agriculteur[29]->NoVariante, INT_MAX);
    EXPECT_EQ(V_Agriculteur[0]->NbVariante, 29);
}

// ---- sort codes

TEST(CodeTri, TwoCharactersInBaseNinety) {
    struct Case {
        int n;
        std::string code;
    };
    // Each character is a base-90 digit added to the space, code 32: 185 is 2 x 90 + 5, so codes
    // 34 and 37, a double quote and a percent sign. The largest pair is 223 x 90 + 89 = 20159,
    // whose first character is 255. A negative number gives the code of 0.
    for (const Case& c : std::vector<Case>{{0, "  "},
                                           {1, " !"},
                                           {89, " y"},
                                           {90, "! "},
                                           {185, "\"%"},
                                           {20159, std::string{'\xFF', 'y'}},
                                           {-5, "  "}})
        EXPECT_EQ(CL_ES::CodeTri(c.n), c.code) << c.n;
}

TEST(CodeTri, NumbersBeyondTwoCharactersKeepTheirOrder) {
    std::vector<int> numbers = {0, 89, 90, 185, 20069, 20070, 20159, 20160, 20161, 20383, 20384,
                                70000, 1000000, 11259999, 11260000, 123456789, INT_MAX};
    for (size_t k = 1; k < numbers.size(); ++k) {
        std::string a = CL_ES::CodeTri(numbers[k - 1]);
        // Past 20159 the first character can go no higher than 255, so a longer code has to differ
        // by a second character above 'y' to sort after the last pair without beginning with it.
        std::string b = CL_ES::CodeTri(numbers[k]);
        EXPECT_LT(a, b) << numbers[k - 1] << " " << numbers[k];
        // No code begins another, so keys made of several codes sort as their parts do.
        EXPECT_NE(b.compare(0, a.size(), a), 0) << numbers[k - 1] << " " << numbers[k];
        EXPECT_EQ(b.find('\0'), std::string::npos);
    }
}

// ---- names

TEST(CarValide, AllowedCharacters) {
    std::string allowed;
    for (int c = 0; c < 256; ++c)
        if (CL_ES::CarValide(static_cast<char>(c))) allowed += static_cast<char>(c);
    // The characters are gathered in rising byte order, so the expected string must list them in
    // that order. The space is absent although names may hold one, and the escape is present
    // although SaisirNom refuses it: name entry does not rest on this function alone.
    std::string expected = "\x1B.0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz";
    for (int c = 128; c <= 176; ++c) expected += static_cast<char>(c);
    for (int c = 224; c <= 244; ++c) expected += static_cast<char>(c);
    EXPECT_EQ(allowed, expected);
}

struct NameEntry : ::testing::Test {
    void SetUp() override {
        programDataSet().reset();
        ES->Textes.L_NomVide = "Nom vide";
        ES->Textes.L_NomAlpha = "Commencer par une lettre";
        ES->Textes.L_CarInvalide = "Caractère %c interdit";
    }
    void TearDown() override { programDataSet().reset(); }
};

TEST_F(NameEntry, AcceptsAndRefusesAsTheRulesSay) {
    struct Case {
        const char* typed;
        const char* refusal;  // nullptr: accepted
        const char* accepted;
    };
    const std::vector<Case> cases = {
        {"  Blé dur  ", nullptr, "Blé dur"},
        {"Ferme 2.1_b", nullptr, "Ferme 2.1_b"},
        {"Maïs", nullptr, "Maïs"},
        {"x€°", nullptr, "x€°"},
        {"Ôte", "Commencer par une lettre", nullptr},  // 'Ô' is 212: no ASCII letter
        {"\t\r\n", "Nom vide", nullptr},
        {"", "Nom vide", nullptr},
        {"   ", "Nom vide", nullptr},
        {"2CV", "Commencer par une lettre", nullptr},
        {"Été", "Commencer par une lettre", nullptr},
        {".net", "Commencer par une lettre", nullptr},
        {"Blé-dur", "Caractère - interdit", nullptr},
        {"Sûr", "Caractère û interdit", nullptr},
        {"Où", "Caractère ù interdit", nullptr},
        {"Prix±", "Caractère ± interdit", nullptr},
        {"Eau\tvive", "Caractère \t interdit", nullptr},
        {"a/b", "Caractère / interdit", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ScriptedDialogs dialogs;
        dialogs.okToEveryMessage();
        dialogs.type(c.typed);
        // A refusal makes SaisirNom ask again, so a second answer must be queued for those cases;
        // an accepted name uses up one answer.
        if (c.refusal) dialogs.type("Bon nom");
        std::string name = "ancien";

        ASSERT_TRUE(ES->SaisirNom("Titre", "Nom ?", name));

        ASSERT_EQ(dialogs.asked.size(), c.refusal ? 2u : 1u);
        EXPECT_EQ(dialogs.asked[0].caption, "Titre");
        // The entry says what a name may hold.
        EXPECT_EQ(dialogs.asked[0].prompt, "Nom ?\n" + ES->nameRule());
        EXPECT_EQ(dialogs.asked[0].offered, "ancien");
        if (!c.refusal) {
            EXPECT_TRUE(dialogs.shown.empty());
            EXPECT_EQ(name, c.accepted);
            continue;
        }
        ASSERT_EQ(dialogs.shown.size(), 1u);
        // The box says why, then the name refused; its title is the entry's.
        EXPECT_EQ(dialogs.shown[0].caption, "Titre");
        // An entry of blanks has nothing left to quote once trimmed, so its box holds the reason
        // alone.
        std::string trimmedTyped = tarvel::text::trimmed(c.typed);
        EXPECT_EQ(dialogs.shown[0].text,
                  trimmedTyped.empty() ? std::string(c.refusal) : c.refusal + std::string("\n\n\"") + trimmedTyped + "\"");
        EXPECT_EQ(dialogs.shown[0].icon, tarvel::Dialogs::Icon::Warning);
        EXPECT_EQ(dialogs.shown[0].buttons, tarvel::Dialogs::Buttons::Ok);
        // Asked again with the refused name, trimmed.
        EXPECT_EQ(dialogs.asked[1].offered, trimmedTyped);
        EXPECT_EQ(name, "Bon nom");
    }
}

TEST_F(NameEntry, CancelLeavesTheNameAsItWas) {
    ScriptedDialogs dialogs;
        dialogs.okToEveryMessage();
    // The first entry is refused for its hyphen and the second question is cancelled. The refused
    // text must not have reached the caller's variable in between.
    dialogs.type("-faux").cancel();
    std::string name = "ancien";
    EXPECT_FALSE(ES->SaisirNom("Titre", "Nom ?", name));
    EXPECT_EQ(name, "ancien");
    EXPECT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.asked.size(), 2u);
}

// A control character inside a name (a pasted NUL would cut it in the file) is
// refused by its code and the name asked again; those at its ends go with the blanks.
TEST_F(NameEntry, ControlCharactersInsideANameAreRefused) {
    // The explicit length keeps the text after the NUL, which a plain literal would lose. The
    // literals are split after the hexadecimal escapes because a following 'b' would be read as
    // one more digit.
    for (const std::string& typed : {std::string("Pr\0et", 5), std::string("x\x1B" "y"), std::string("a\rb"),
                                    std::string("a\x7F" "b"), std::string("a\x81" "b")}) {
        SCOPED_TRACE(typed);
        ScriptedDialogs dialogs;
        dialogs.okToEveryMessage();
        dialogs.type(typed).type("Pret");
        std::string name;
        ASSERT_TRUE(ES->SaisirNom("Titre", "Nom ?", name));
        EXPECT_EQ(name, "Pret");
        ASSERT_EQ(dialogs.shown.size(), 1u);
        // A search from the end limited to position 0 is a test that the text begins with these
        // words.
        EXPECT_EQ(dialogs.shown[0].text.rfind("Caract\xE8re de contr\xF4le non admis (U+00", 0), 0u)
            << dialogs.shown[0].text;
    }
    ScriptedDialogs dialogs;
    dialogs.okToEveryMessage();
    dialogs.type(std::string("\0Pret\n", 6));
    std::string name;
    ASSERT_TRUE(ES->SaisirNom("Titre", "Nom ?", name));
    EXPECT_EQ(name, "Pret");
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(NameEntry, AMalformedTranslatedTextIsShownSafely) {
    // The translated text must be treated as plain text with one place to fill: the first %c
    // becomes the refused '-', and every other sign, the second %c included, is shown as it
    // stands.
    ES->Textes.L_CarInvalide = "%s %d %c %c %n";
    ScriptedDialogs dialogs;
        dialogs.okToEveryMessage();
    dialogs.type("a-b").type("ab");
    std::string name;
    EXPECT_TRUE(ES->SaisirNom("T", "P", name));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text.rfind("%s %d - %c %n\n", 0), 0u);
}

}  // namespace
