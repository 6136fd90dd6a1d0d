#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// An SVG file as the XML parser reads it: every element with its names,
// namespace declarations and attributes, every text, comment and processing
// instruction, in file order. It is what the host keeps of a file so that
// saving the document again writes back what the host does not turn into
// art.
namespace standin::svg {

using NodeIndex = std::uint32_t;
inline constexpr NodeIndex kNoNode = std::numeric_limits<NodeIndex>::max();

enum class NodeKind : std::uint8_t { kElement, kText, kCData, kComment, kInstruction };

// A qualified name as the file spells it, with its namespace ("" for none).
struct QualifiedName {
    std::string_view prefix;
    std::string_view local;
    std::string_view uri;
};

struct TreeAttribute {
    std::uint32_t name;  // into the tree's names
    std::string_view value;
};

// A namespace declaration: xmlns:prefix="uri", or xmlns="uri" for "".
struct NamespaceDeclaration {
    std::string_view prefix;
    std::string_view uri;
};

struct Node {
    NodeKind kind;
    std::uint32_t line;
    NodeIndex parent = kNoNode;
    NodeIndex firstChild = kNoNode;
    NodeIndex lastChild = kNoNode;
    NodeIndex next = kNoNode;
    // An element's name, an instruction's target (as a local name), into
    // the tree's names.
    std::uint32_t name = 0;
    std::string_view text = {};  // a text's, comment's or instruction's content
    std::uint32_t firstAttribute = 0;
    std::uint32_t attributeCount = 0;
    std::uint32_t firstNamespace = 0;
    std::uint32_t namespaceCount = 0;
};

struct Doctype {
    std::string name;
    std::string publicId;
    std::string systemId;
};

class Tree {
public:
    Tree();
    Tree(const Tree&) = delete;
    Tree& operator=(const Tree&) = delete;

    const Node& At(NodeIndex node) const { return nodes_[node]; }
    std::size_t Size() const { return nodes_.size(); }
    NodeIndex Root() const { return root_; }
    // Comments and instructions before and after the root element.
    const std::vector<NodeIndex>& Prolog() const { return prolog_; }
    const std::vector<NodeIndex>& Epilog() const { return epilog_; }
    const std::optional<Doctype>& GetDoctype() const { return doctype_; }

    const QualifiedName& Name(std::uint32_t name) const { return names_[name]; }
    std::size_t NameCount() const { return names_.size(); }
    const QualifiedName& NameOf(NodeIndex element) const { return names_[nodes_[element].name]; }
    std::span<const TreeAttribute> AttributesOf(NodeIndex element) const;
    std::span<const NamespaceDeclaration> NamespacesOf(NodeIndex element) const;
    // The value of the attribute of that local name in that namespace ("" for
    // none).
    std::optional<std::string_view> Attribute(NodeIndex element, std::string_view local,
                                              std::string_view uri = {}) const;
    // The first element in file order with this id.
    NodeIndex FindId(std::string_view id) const;
    // The element children of the element, in order.
    class ElementIterator {
    public:
        ElementIterator(const Tree& tree, NodeIndex at) : tree_(&tree), at_(tree.ElementFrom(at)) {}
        NodeIndex operator*() const { return at_; }
        ElementIterator& operator++() {
            at_ = tree_->ElementFrom(tree_->nodes_[at_].next);
            return *this;
        }
        friend bool operator==(const ElementIterator&, const ElementIterator&) = default;

    private:
        const Tree* tree_;
        NodeIndex at_;
    };
    struct ElementRange {
        ElementIterator first;
        ElementIterator last;
        ElementIterator begin() const { return first; }
        ElementIterator end() const { return last; }
    };
    ElementRange ElementChildren(NodeIndex element) const {
        return {{*this, nodes_[element].firstChild}, {*this, kNoNode}};
    }

    // Building, in file order.
    void Reserve(std::size_t nodes, std::size_t attributes) {
        nodes_.reserve(nodes);
        attributes_.reserve(attributes);
    }
    std::uint32_t InternName(std::string_view prefix, std::string_view local, std::string_view uri);
    std::string_view Keep(std::string_view text);
    // A new node, the last child of parent (none: before or after the root).
    NodeIndex Add(Node node, NodeIndex parent);
    void AddAttribute(std::uint32_t name, std::string_view value);
    void AddNamespace(std::string_view prefix, std::string_view uri);
    void SetDoctype(Doctype doctype) { doctype_ = std::move(doctype); }
    // Indexes the ids, once the file is read.
    void Finish();

private:
    // The node or the first element among its next siblings; none past them.
    NodeIndex ElementFrom(NodeIndex node) const {
        while (node != kNoNode && nodes_[node].kind != NodeKind::kElement) {
            node = nodes_[node].next;
        }
        return node;
    }

    std::vector<Node> nodes_;
    std::vector<QualifiedName> names_;
    std::unordered_map<std::string, std::uint32_t> nameIndex_;
    std::vector<TreeAttribute> attributes_;
    std::vector<NamespaceDeclaration> namespaces_;
    std::vector<std::unique_ptr<char[]>> chunks_;
    std::size_t chunkUsed_ = 0;
    std::size_t chunkSize_ = 0;
    std::unordered_map<std::string_view, std::string_view> shortTexts_;
    NodeIndex root_ = kNoNode;
    std::vector<NodeIndex> prolog_;
    std::vector<NodeIndex> epilog_;
    std::optional<Doctype> doctype_;
    std::unordered_map<std::string_view, NodeIndex> ids_;
};

// What parsing takes at most.
struct TreeLimits {
    std::size_t nestingDepth;
    std::size_t nodes;
};

struct ParsedTree {
    std::unique_ptr<Tree> tree;  // none when the file did not parse
    std::string error;           // why: "line N: ..."
};

// Parses the bytes as XML, never loading or expanding an entity (a
// reference to one fails) and reading nothing from anywhere else.
ParsedTree ParseTree(std::string_view bytes, const std::string& path, const TreeLimits& limits);

}  // namespace standin::svg
