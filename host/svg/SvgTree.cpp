/*
 * Builds an in-memory tree from SVG bytes by running the XML push parser in SAX mode and turning
 * each of its events into a node, name or attribute. The tree keeps every string as a view into
 * large character chunks that never move, so the views stay valid for the tree's life. Equal
 * qualified names are stored once and referred to by index. The builder tracks the open elements,
 * merges adjacent text runs, enforces depth and node-count limits, and records the first error,
 * which also stops the parser. Ids are indexed only after the whole file has been read.
 */
#include "SvgTree.h"

#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cstring>
#include <exception>

#include "SvgSyntax.h"

namespace standin::svg {

namespace {

// Growth bounds for the text chunks: the first is 64 KiB, each later one doubles the last, and
// none grows past 16 MiB unless a single text needs more.
constexpr std::size_t kFirstChunkBytes = std::size_t{1} << 16;
constexpr std::size_t kLargestChunkBytes = std::size_t{1} << 24;
// Texts this short that are only white space (indentation) are kept once.
constexpr std::size_t kSharedTextBytes = 32;
// The input is fed to the parser 1 MiB at a time, which also keeps each size within the int that
// xmlParseChunk takes.
constexpr std::size_t kInputChunkBytes = std::size_t{1} << 20;

// The parser passes null for an absent prefix, namespace or id; it becomes an empty view, so "no
// namespace" and "" compare equal everywhere.
std::string_view View(const xmlChar* text) {
    return text == nullptr ? std::string_view() : reinterpret_cast<const char*>(text);
}

bool AllSpace(std::string_view text) {
    return std::all_of(text.begin(), text.end(), IsSvgSpace);
}

}  // namespace

Tree::Tree() = default;

// An element's attributes are contiguous in attributes_ because AddAttribute only ever appends to
// the newest node; the span is empty when the count is zero.
std::span<const TreeAttribute> Tree::AttributesOf(NodeIndex element) const {
    const Node& node = nodes_[element];
    return {attributes_.data() + node.firstAttribute, node.attributeCount};
}

std::span<const NamespaceDeclaration> Tree::NamespacesOf(NodeIndex element) const {
    const Node& node = nodes_[element];
    return {namespaces_.data() + node.firstNamespace, node.namespaceCount};
}

// A linear scan, so the first attribute of that name wins; the default uri of "" matches only
// attributes that have no namespace.
std::optional<std::string_view> Tree::Attribute(NodeIndex element, std::string_view local,
                                                std::string_view uri) const {
    for (const TreeAttribute& attribute : AttributesOf(element)) {
        const QualifiedName& name = names_[attribute.name];
        if (name.local == local && name.uri == uri) {
            return attribute.value;
        }
    }
    return std::nullopt;
}

// Only valid after Finish has filled ids_; before that every lookup gives kNoNode.
NodeIndex Tree::FindId(std::string_view id) const {
    const auto found = ids_.find(id);
    return found == ids_.end() ? kNoNode : found->second;
}

// Copies text into the chunk arena and returns a view that stays valid until the tree is
// destroyed, since a chunk is never reallocated or freed while the tree lives.
std::string_view Tree::Keep(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    // Only short, all-white-space texts (typically indentation between elements) are deduplicated;
    // other texts are copied every time.
    const bool shared = text.size() <= kSharedTextBytes && AllSpace(text);
    if (shared) {
        if (const auto found = shortTexts_.find(text); found != shortTexts_.end()) {
            return found->second;
        }
    }
    // A new chunk starts when the current one cannot hold the whole text, so a text never
    // straddles two chunks; the unused tail of the old chunk is abandoned. For example, sizes go
    // 64 KiB, 128 KiB, …, 16 MiB, while a 20 MiB text gets a chunk of exactly 20 MiB.
    if (chunks_.empty() || chunkSize_ - chunkUsed_ < text.size()) {
        chunkSize_ = std::max(
            text.size(), std::min(kLargestChunkBytes, std::max(kFirstChunkBytes, 2 * chunkSize_)));
        chunks_.push_back(std::make_unique<char[]>(chunkSize_));
        chunkUsed_ = 0;
    }
    char* at = chunks_.back().get() + chunkUsed_;
    std::memcpy(at, text.data(), text.size());
    chunkUsed_ += text.size();
    const std::string_view kept(at, text.size());
    // The map's key is the kept copy, not the caller's text, so the key stays valid after the
    // caller's buffer is gone.
    if (shared) {
        shortTexts_.emplace(kept, kept);
    }
    return kept;
}

// Returns the same index for every repeat of a prefix, local name and namespace, and adds a new
// entry to names_ only on the first sighting.
std::uint32_t Tree::InternName(std::string_view prefix, std::string_view local,
                               std::string_view uri) {
    std::string key;
    key.reserve(prefix.size() + local.size() + uri.size() + 2);
    // The NUL separators keep the three parts apart in the key, so that moving characters from one
    // part to the next yields a different key.
    key.append(prefix).append(1, '\0').append(local).append(1, '\0').append(uri);
    const auto [entry, added] = nameIndex_.try_emplace(std::move(key), names_.size());
    if (added) {
        names_.push_back({Keep(prefix), Keep(local), Keep(uri)});
    }
    return entry->second;
}

// Children are kept as a singly linked list through next, and lastChild makes each append O(1). A
// node without a parent becomes the root if it is an element; otherwise it joins the prolog if no
// root has been seen yet, or the epilog after one.
NodeIndex Tree::Add(Node node, NodeIndex parent) {
    const auto index = static_cast<NodeIndex>(nodes_.size());
    node.parent = parent;
    if (parent != kNoNode) {
        // The reference into nodes_ is used only before the push_back below, which may reallocate
        // the vector and leave it dangling.
        Node& holder = nodes_[parent];
        if (holder.lastChild == kNoNode) {
            holder.firstChild = index;
        } else {
            nodes_[holder.lastChild].next = index;
        }
        holder.lastChild = index;
    } else if (node.kind == NodeKind::kElement) {
        root_ = index;
    } else {
        (root_ == kNoNode ? prolog_ : epilog_).push_back(index);
    }
    nodes_.push_back(node);
    return index;
}

// Attaches to the node added most recently, so it must be called right after Add of its element
// and before any other Add.
void Tree::AddAttribute(std::uint32_t name, std::string_view value) {
    Node& node = nodes_.back();
    if (node.attributeCount == 0) {
        node.firstAttribute = static_cast<std::uint32_t>(attributes_.size());
    }
    ++node.attributeCount;
    attributes_.push_back({name, Keep(value)});
}

void Tree::AddNamespace(std::string_view prefix, std::string_view uri) {
    Node& node = nodes_.back();
    if (node.namespaceCount == 0) {
        node.firstNamespace = static_cast<std::uint32_t>(namespaces_.size());
    }
    ++node.namespaceCount;
    namespaces_.push_back({Keep(prefix), Keep(uri)});
}

// The first element with a given id wins, because try_emplace leaves an existing entry alone and
// nodes are visited in file order.
void Tree::Finish() {
    for (NodeIndex node = 0; node < nodes_.size(); ++node) {
        if (nodes_[node].kind == NodeKind::kElement) {
            if (const std::optional<std::string_view> id = Attribute(node, "id")) {
                ids_.try_emplace(*id, node);
            }
        }
    }
}

namespace {

// The parser hands names over from its dictionary, the same text mostly at
// the same address: names are found by their addresses first.
struct NameAddresses {
    const xmlChar* prefix;
    const xmlChar* local;
    const xmlChar* uri;

    friend bool operator==(const NameAddresses&, const NameAddresses&) = default;
};

// Combines the three addresses; the multiplier and its square weight each field differently, so
// swapping two addresses changes the hash.
struct HashAddresses {
    std::size_t operator()(const NameAddresses& name) const {
        const std::hash<const void*> hash;
        constexpr std::size_t kMix = 0x9E3779B97F4A7C15ull;
        return hash(name.prefix) ^ (hash(name.local) * kMix) ^ (hash(name.uri) * kMix * kMix);
    }
};

// The parser's events, made into the tree.
class TreeBuilder {
public:
    // The limits are held by reference, so they must outlive the builder; Parse uses them only
    // during the call.
    TreeBuilder(const TreeLimits& limits, std::string path)
        : limits_(limits), path_(std::move(path)), tree_(std::make_unique<Tree>()) {}

    ParsedTree Parse(std::string_view bytes);

    // The parameters follow the libxml2 SAX2 startElementNs layout: namespaces come as prefix and
    // URI pairs, and attributes come as five pointers each.
    void StartElement(const xmlChar* local, const xmlChar* prefix, const xmlChar* uri,
                      int namespaceCount, const xmlChar** namespaces, int attributeCount,
                      const xmlChar** attributes) {
        // Pending text is turned into a node first, so it becomes the previous sibling of this
        // element rather than its child.
        Flush();
        if (Failed()) {
            return;
        }
        // The depth is counted as open ancestors, so with a limit of 1 only the root element may
        // open.
        if (open_.size() >= limits_.nestingDepth) {
            Fail("elements nested deeper than " + std::to_string(limits_.nestingDepth));
            return;
        }
        if (!Room()) {
            return;
        }
        Node node{NodeKind::kElement, Line()};
        node.name = Name(prefix, local, uri);
        // The namespaces and attributes must be added right after this, because AddNamespace and
        // AddAttribute act on the newest node.
        const NodeIndex element = tree_->Add(node, Current());
        for (int i = 0; i < namespaceCount; ++i) {
            tree_->AddNamespace(View(namespaces[2 * i]), View(namespaces[2 * i + 1]));
        }
        constexpr int kFieldsPerAttribute = 5;
        for (int i = 0; i < attributeCount; ++i) {
            // Each attribute's fields are local name, prefix, URI, value start and value end; the
            // value is not NUL-terminated, so its length comes from the end pointer.
            const xmlChar** field = attributes + i * kFieldsPerAttribute;
            const std::string_view value(reinterpret_cast<const char*>(field[3]),
                                         static_cast<std::size_t>(field[4] - field[3]));
            tree_->AddAttribute(Name(field[1], field[0], field[2]), value);
        }
        // Only a successfully added element is pushed, which keeps open_ matched with the
        // EndElement calls that pop it.
        open_.push_back(element);
    }

    void EndElement() {
        // Text collected so far belongs inside the closing element, so it is flushed before the
        // pop.
        Flush();
        if (!Failed() && !open_.empty()) {
            open_.pop_back();
        }
    }

    // Text outside any element, such as white space between the prolog and the root, is dropped.
    // Adjacent runs of the same kind are merged, because the parser may deliver one text in
    // several calls, for instance across input chunk boundaries.
    void Characters(std::string_view text, NodeKind kind) {
        if (Failed() || open_.empty()) {
            return;
        }
        // Switching between plain text and CDATA ends the current run, so each stays a node of its
        // own kind.
        if (pendingKind_ != kind) {
            Flush();
        }
        pendingKind_ = kind;
        pending_.append(text);
    }

    // Comments and instructions can appear before, inside or after the root; with no open element,
    // Add puts them in the prolog or epilog.
    void Leaf(NodeKind kind, std::string_view target, std::string_view text) {
        Flush();
        if (Failed() || !Room()) {
            return;
        }
        Node node{kind, Line()};
        // An instruction's target is stored as a local name with no prefix or namespace.
        if (kind == NodeKind::kInstruction) {
            node.name = tree_->InternName({}, target, {});
        }
        node.text = tree_->Keep(text);
        tree_->Add(node, Current());
    }

    void Doctype(std::string_view name, std::string_view publicId, std::string_view systemId) {
        tree_->SetDoctype({std::string(name), std::string(publicId), std::string(systemId)});
    }

    // The parser asks for every entity it cannot resolve itself; each such request ends the parse.
    void EntityReference(std::string_view name) {
        Fail("the entity reference &" + std::string(name) +
             "; (only the predefined ones are read)");
    }

    void ParserError(const xmlError& error) {
        // Warnings fall below XML_ERR_ERROR and do not fail the parse.
        if (error.level < XML_ERR_ERROR) {
            return;
        }
        std::string message = error.message != nullptr ? error.message : "malformed XML";
        // Trailing white space, such as a final newline in the parser's message, is trimmed so
        // that the error stays on one line.
        while (!message.empty() && IsSvgSpace(message.back())) {
            message.pop_back();
        }
        Fail("not well-formed XML: " + message);
    }

    void Fail(std::string message) {
        // Only the first error is kept, and stopping the parser prevents further events from
        // overwriting it.
        if (Failed()) {
            return;
        }
        error_ = "line " + std::to_string(Line()) + ": " + std::move(message);
        // parser_ is null outside Parse, so a failure there only records the message.
        if (parser_ != nullptr) {
            xmlStopParser(parser_);
        }
    }

private:
    // A cache keyed by the parser's string addresses avoids building the string key in InternName
    // for the common case; different addresses with equal text still get the same index from
    // InternName.
    std::uint32_t Name(const xmlChar* prefix, const xmlChar* local, const xmlChar* uri) {
        const auto [entry, added] = names_.try_emplace({prefix, local, uri}, 0);
        if (added) {
            entry->second = tree_->InternName(View(prefix), View(local), View(uri));
        }
        return entry->second;
    }
    bool Failed() const { return !error_.empty(); }
    // Reports 0 when there is no parser context, such as after Parse has freed it.
    std::uint32_t Line() const {
        return parser_ != nullptr ? static_cast<std::uint32_t>(xmlSAX2GetLineNumber(parser_)) : 0;
    }
    NodeIndex Current() const { return open_.empty() ? kNoNode : open_.back(); }
    // Checks the count before a node is added, so the tree never holds more than limits_.nodes
    // nodes.
    bool Room() {
        if (tree_->Size() >= limits_.nodes) {
            Fail("more than " + std::to_string(limits_.nodes) + " elements, texts and comments");
            return false;
        }
        return true;
    }
    // Called before every structural event; the buffer is cleared even after a failure, so stale
    // text never reaches a later node.
    void Flush() {
        if (pending_.empty()) {
            return;
        }
        if (!Failed() && Room()) {
            Node node{pendingKind_, Line()};
            node.text = tree_->Keep(pending_);
            tree_->Add(node, Current());
        }
        pending_.clear();
    }

    const TreeLimits& limits_;
    std::string path_;
    std::unique_ptr<Tree> tree_;
    // Maps parser string addresses to name indexes; the addresses are only used as keys while the
    // parse runs.
    std::unordered_map<NameAddresses, std::uint32_t, HashAddresses> names_;
    xmlParserCtxtPtr parser_ = nullptr;
    // The elements currently open, innermost last; its back is the parent of every new node.
    std::vector<NodeIndex> open_;
    // Text not yet made into a node, of the kind in pendingKind_.
    std::string pending_;
    NodeKind pendingKind_ = NodeKind::kText;
    std::string error_;
};

// The parser's events, handed on to the builder; nothing thrown passes
// through the parser.
template <typename Action>
void Guarded(void* context, Action action) {
    // The context is the builder that Parse passed to xmlCreatePushParserCtxt.
    TreeBuilder& builder = *static_cast<TreeBuilder*>(context);
    try {
        // Exceptions, such as allocation failures while the vectors grow, must not unwind through
        // the C parser's frames; they become a recorded failure that stops the parse instead.
        action(builder);
    } catch (const std::exception& exception) {
        builder.Fail(std::string("the reader failed: ") + exception.what());
    }
}

// The unnamed int is the count of defaulted attributes; those attributes are already among the
// attributes array, so the count is not needed.
void OnStartElement(void* context, const xmlChar* local, const xmlChar* prefix, const xmlChar* uri,
                    int namespaceCount, const xmlChar** namespaces, int attributeCount, int,
                    const xmlChar** attributes) {
    Guarded(context, [&](TreeBuilder& builder) {
        builder.StartElement(local, prefix, uri, namespaceCount, namespaces, attributeCount,
                             attributes);
    });
}

void OnEndElement(void* context, const xmlChar*, const xmlChar*, const xmlChar*) {
    Guarded(context, [](TreeBuilder& builder) { builder.EndElement(); });
}

std::string_view Span(const xmlChar* text, int length) {
    return {reinterpret_cast<const char*>(text), static_cast<std::size_t>(length)};
}

void OnCharacters(void* context, const xmlChar* text, int length) {
    Guarded(context,
            [&](TreeBuilder& builder) { builder.Characters(Span(text, length), NodeKind::kText); });
}

void OnCData(void* context, const xmlChar* text, int length) {
    Guarded(context, [&](TreeBuilder& builder) {
        builder.Characters(Span(text, length), NodeKind::kCData);
    });
}

void OnComment(void* context, const xmlChar* text) {
    Guarded(context,
            [&](TreeBuilder& builder) { builder.Leaf(NodeKind::kComment, {}, View(text)); });
}

void OnInstruction(void* context, const xmlChar* target, const xmlChar* data) {
    Guarded(context, [&](TreeBuilder& builder) {
        builder.Leaf(NodeKind::kInstruction, View(target), View(data));
    });
}

void OnInternalSubset(void* context, const xmlChar* name, const xmlChar* publicId,
                      const xmlChar* systemId) {
    Guarded(context, [&](TreeBuilder& builder) {
        builder.Doctype(View(name), View(publicId), View(systemId));
    });
}

// Returning null gives the parser no entity to substitute, on top of the failure the builder
// records.
xmlEntityPtr OnEntity(void* context, const xmlChar* name) {
    Guarded(context, [&](TreeBuilder& builder) { builder.EntityReference(View(name)); });
    return nullptr;
}

void OnError(void* context, xmlErrorPtr error) {
    Guarded(context, [&](TreeBuilder& builder) { builder.ParserError(*error); });
}

// Receives the parser's generic messages while Parse runs, so that they are not printed.
void IgnoreMessage(void*, const char*, ...) {}

ParsedTree TreeBuilder::Parse(std::string_view bytes) {
    // Room for the nodes and attributes the bytes can hold at their densest
    // in common files: reserved, not touched, so moving them is rare.
    constexpr std::size_t kBytesPerNode = 16;
    constexpr std::size_t kBytesPerAttribute = 8;
    // For example, a 1 MiB file reserves 65536 nodes, capped at the node limit, and 131072
    // attributes.
    tree_->Reserve(std::min(bytes.size() / kBytesPerNode, limits_.nodes),
                   bytes.size() / kBytesPerAttribute);
    // The static local runs xmlInitParser once per process, and its initialization is thread-safe.
    static const bool initialized = (xmlInitParser(), true);
    (void)initialized;
    xmlSAXHandler handler{};
    // The SAX2 magic value makes the parser use the namespace-aware startElementNs and
    // endElementNs callbacks and the structured serror callback.
    handler.initialized = XML_SAX2_MAGIC;
    handler.startElementNs = OnStartElement;
    handler.endElementNs = OnEndElement;
    handler.characters = OnCharacters;
    // White space the parser considers ignorable goes through the same path as other text, so it
    // is kept.
    handler.ignorableWhitespace = OnCharacters;
    handler.cdataBlock = OnCData;
    handler.comment = OnComment;
    handler.processingInstruction = OnInstruction;
    handler.internalSubset = OnInternalSubset;
    handler.getEntity = OnEntity;
    handler.serror = OnError;
    // A push parser with no initial bytes; the path is only the name the parser uses for the
    // document.
    parser_ = xmlCreatePushParserCtxt(&handler, this, nullptr, 0, path_.c_str());
    if (parser_ == nullptr) {
        return {nullptr, "the XML parser could not start"};
    }
    // Entities are never expanded: none is declared (no declaration is
    // handed on) and references to others fail; nothing is loaded.
    xmlCtxtUseOptions(parser_, XML_PARSE_NOENT | XML_PARSE_NONET);
    // What the parser reports outside the context (about encodings) is not
    // printed; the parse fails on it all the same.
    const xmlGenericErrorFunc printer = xmlGenericError;
    void* const printerContext = xmlGenericErrorContext;
    xmlSetGenericErrorFunc(nullptr, IgnoreMessage);
    int status = 0;
    // Feeding stops at the first nonzero status or recorded failure, so no more events arrive
    // after an error.
    for (std::size_t offset = 0; offset < bytes.size() && status == 0 && !Failed();
         offset += kInputChunkBytes) {
        const std::size_t size = std::min(kInputChunkBytes, bytes.size() - offset);
        status = xmlParseChunk(parser_, bytes.data() + offset, static_cast<int>(size), 0);
    }
    if (status == 0 && !Failed()) {
        // The terminate flag makes the parser check the end of the document, such as unclosed
        // elements.
        status = xmlParseChunk(parser_, nullptr, 0, 1);
    }
    xmlSetGenericErrorFunc(printerContext, printer);
    // Covers errors that reached no callback. If ParserError records nothing (no message, or only
    // a warning), the generic message with the status is used; otherwise Fail keeps the first
    // message.
    if (!Failed() && (status != 0 || parser_->wellFormed == 0)) {
        const xmlError* last = xmlCtxtGetLastError(parser_);
        if (last != nullptr && last->message != nullptr) {
            ParserError(*last);
        }
        Fail("not well-formed XML (parser error " + std::to_string(status) + ")");
    }
    // The parser keeps the entities declared in a document of its own when
    // it hands on events; that document is not the context's to free.
    if (parser_->myDoc != nullptr) {
        xmlFreeDoc(parser_->myDoc);
    }
    xmlFreeParserCtxt(parser_);
    // Cleared before returning so that Line and Fail never touch the freed context.
    parser_ = nullptr;
    if (Failed()) {
        return {nullptr, error_};
    }
    // Ids are indexed only on success, after every attribute is in place.
    tree_->Finish();
    return {std::move(tree_), {}};
}

}  // namespace

// The builder is a temporary; the tree it built is handed to the caller, or the error message when
// it failed.
ParsedTree ParseTree(std::string_view bytes, const std::string& path, const TreeLimits& limits) {
    return TreeBuilder(limits, path).Parse(bytes);
}

}  // namespace standin::svg
