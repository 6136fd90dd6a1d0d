#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// CSS as SVG files carry it: style attributes and <style> sheets, read with
// CSS's error recovery and matched against elements as a browser does.
namespace standin::svg {

// One declaration: the property in lower case, the value trimmed, without
// "!important" and with its comments as spaces (it may be empty).
struct Declaration {
    std::string_view property;
    std::string_view value;
    bool important;
};

// Names and values the parser had to rewrite (escapes decoded, capitals
// lowered, comments taken out). Each is allocated on its own, so views into
// it survive moving their owner.
using RewrittenTexts = std::vector<std::unique_ptr<std::string>>;

// A style attribute's declarations in order. Their views point into the
// attribute's text, which the caller keeps, or into `rewritten`.
struct DeclarationList {
    std::vector<Declaration> declarations;
    RewrittenTexts rewritten;
};
DeclarationList ParseDeclarations(std::string_view text);

// An element as selectors see it. The chain of parents is the caller's
// (stack objects during a walk).
struct SelectorElement {
    std::string_view name;          // local name (SVG's names are case-sensitive)
    std::string_view id;            // empty when none
    std::string_view classes;       // the class attribute as written, white-space separated
    const SelectorElement* parent;  // null at the root
};

// The rules of a document's <style> sheets: type, class, id and universal
// selectors, compounds of them, comma lists, descendant and child
// combinators. What it does not support (other selectors, at-rules) it
// skips and counts; what is malformed it drops as CSS does.
class StyleSheet {
public:
    // Adds the rules of one sheet's text (a <style> element's content),
    // after the rules added before.
    void Add(std::string_view text);
    // Selectors, rules and at-rules skipped because they are not supported
    // or malformed (each counted once, a rule's selectors not again as the
    // rule).
    std::size_t Skipped() const { return skipped_; }
    // No rule can give an element a declaration.
    bool Empty() const { return selectors_.empty(); }
    // Appends the declarations of the rules that match the element, in
    // cascade order among themselves: by specificity, then source order (the
    // caller puts the important ones above the style attribute). The views
    // point into storage the sheet owns.
    void Match(const SelectorElement& element, std::vector<Declaration>& out) const;

private:
    enum class SelectorSyntax { kSupported, kUnsupported, kMalformed };
    // How matching a selector's compounds from one of them on failed: no
    // ancestor of the element can match them either, so an element further
    // up need not be tried.
    enum class Outcome { kMatched, kFailed, kFailedForAncestors };
    enum class SimpleKind : std::uint8_t { kType, kId, kClass };
    struct Simple {
        SimpleKind kind;
        std::string_view name;
    };
    struct Compound {
        std::size_t firstSimple;
        std::size_t simples;
        // Joined to the compound on its left by ">" rather than by white space.
        bool child;
    };
    // Its compounds are stored from the right, the one the element matches
    // first.
    struct Selector {
        std::size_t firstCompound;
        std::size_t compounds;
        std::uint64_t specificity;
        std::size_t rule;
    };
    struct Rule {
        std::size_t firstDeclaration;
        std::size_t declarations;
    };
    // Selectors by the id, class or type of their rightmost compound.
    using Index = std::unordered_map<std::string_view, std::vector<std::size_t>>;

    void AddRule(std::string_view prelude, std::string_view contents);
    // Adds the selector for the rule to come when it is supported.
    SelectorSyntax ParseSelector(std::string_view text);
    Outcome MatchFrom(const Selector& selector, std::size_t compound,
                      const SelectorElement& element) const;
    bool Matches(const Compound& compound, const SelectorElement& element) const;

    RewrittenTexts texts_;  // the sheets' texts and what was rewritten of them
    std::vector<Declaration> declarations_;
    std::vector<Rule> rules_;
    std::vector<Simple> simples_;
    std::vector<Compound> compounds_;
    std::vector<Selector> selectors_;
    Index byId_;
    Index byClass_;
    Index byType_;
    std::vector<std::size_t> universal_;  // those whose rightmost compound names none
    std::size_t skipped_ = 0;
};

}  // namespace standin::svg
