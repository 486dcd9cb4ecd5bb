/*
 * Builds a tree of engine nodes from a parsed layout document. LayoutReader::open gets the
 * document from the LayoutCache and gives its "root" object to a LayoutBuilder, whose build()
 * makes a node of the named kind, applies the common fields, records members, callbacks and
 * tracks, and then goes down to the children. A nested layout gets its own reader and builder but
 * shares the LoadState, so the node limit covers the whole load. Timelines are attached once a
 * tree is complete, because they need its root and the tracks collected on the way.
 */
#include "host/layout/LayoutReader.h"

#include <map>
#include <set>

#include "host/base/Log.h"
#include "host/base/Runtime.h"
#include "host/engine/ClippingNode.h"
#include "host/engine/ControlButton.h"
#include "host/engine/Controls.h"
#include "host/engine/EditBox.h"
#include "host/engine/Label.h"
#include "host/engine/LabelAtlas.h"
#include "host/engine/Layer.h"
#include "host/engine/LayerColor.h"
#include "host/engine/Menu.h"
#include "host/engine/MenuItemImage.h"
#include "host/engine/ProgressTimer.h"
#include "host/engine/ScrollView.h"
#include "host/engine/Sprite.h"
#include "host/layout/AnimationManager.h"
#include "host/layout/LayoutCache.h"

namespace vek {

namespace {

// Deeper trees (or nested layouts) are cut off with a warning.
constexpr int kMaxDepth = 64;

// What one load shares across the layouts it nests: the files open on the way down (no file
// nests itself) and the count of nodes built.
struct LoadState {
    std::set<std::string> opened;
    size_t built = 0;
    // Exactly kMaxNodes nodes are still accepted; one more refuses the load.
    bool tooMany() const { return built > LayoutReader::kMaxNodes; }
};

// Takes [x, y] or an object with "x" and "y". On any other input it returns false and leaves `out`
// as it was, so a caller can keep a default or skip the setter.
bool readPoint(ValueRef v, Point& out) {
    if (v.isArray() && v.size() == 2 && v[0].isNumber() && v[1].isNumber()) {
        out = {v[0].asDouble(), v[1].asDouble()};
        return true;
    }
    if (v.isObject() && v["x"].isNumber() && v["y"].isNumber()) {
        out = {v["x"].asDouble(), v["y"].asDouble()};
        return true;
    }
    return false;
}

bool readSize(ValueRef v, Size& out) {
    if (v.isArray() && v.size() == 2 && v[0].isNumber() && v[1].isNumber()) {
        out = {v[0].asDouble(), v[1].asDouble()};
        return true;
    }
    if (v.isObject() && v["width"].isNumber() && v["height"].isNumber()) {
        out = {v["width"].asDouble(), v["height"].asDouble()};
        return true;
    }
    return false;
}

// The clamp comes before the cast, which would otherwise wrap: 300 gives 255 here, not 44.
uint8_t byte(ValueRef v) { return static_cast<uint8_t>(std::clamp(v.asInt(255), 0, 255)); }

bool readColor(ValueRef v, Color3B& out) {
    if (!v.isArray() || v.size() < 3) return false;
    out = {byte(v[0]), byte(v[1]), byte(v[2])};
    return true;
}

TextHAlignment hAlign(const std::string& s) {
    if (s == "center") return TextHAlignment::Center;
    if (s == "right") return TextHAlignment::Right;
    return TextHAlignment::Left;
}

TextVAlignment vAlign(const std::string& s) {
    if (s == "center") return TextVAlignment::Center;
    if (s == "bottom") return TextVAlignment::Bottom;
    return TextVAlignment::Top;
}

EditBoxInputMode inputMode(const std::string& s) {
    if (s == "any") return EditBoxInputMode::Any;
    if (s == "email") return EditBoxInputMode::EmailAddress;
    if (s == "numeric") return EditBoxInputMode::Numeric;
    if (s == "phone") return EditBoxInputMode::PhoneNumber;
    if (s == "url") return EditBoxInputMode::Url;
    if (s == "decimal") return EditBoxInputMode::Decimal;
    return EditBoxInputMode::SingleLine;
}

// A static inside a function is built on first use, so a kind can be registered from another
// source file's static initialiser without depending on the order in which files are initialised.
std::map<std::string, LayoutKind>& registeredKinds() {
    static std::map<std::string, LayoutKind> kinds;
    return kinds;
}

// An entry without a make function counts as not registered, which lets make() call the function
// without testing it again.
const LayoutKind* registeredKind(const std::string& name) {
    const auto& kinds = registeredKinds();
    const auto it = kinds.find(name);
    return it == kinds.end() || !it->second.make ? nullptr : &it->second;
}

// Writes only the settings the document names, so the others keep the values the layer was created
// with.
void applyTouch(Layer& layer, ValueRef d) {
    if (d.has("touchEnabled")) layer.setTouchEnabled(d["touchEnabled"].asBool());
    if (d.has("touchPriority")) layer.setTouchPriority(d["touchPriority"].asInt());
    if (d.has("swallowTouches")) layer.setSwallowsTouches(d["swallowTouches"].asBool());
    if (d.has("modal")) layer.setModal(d["modal"].asBool());
}

}  // namespace

// A second registration under the same name replaces the first. The built-in kinds are compared
// first in make(), so registering one of their names does not change what is built for it.
void registerLayoutKind(const std::string& name, LayoutKind kind) { registeredKinds()[name] = std::move(kind); }

bool hasLayoutKind(const std::string& name) { return registeredKind(name) != nullptr; }

void readMenuMembers(Menu& menu, ValueRef d) {
    applyTouch(menu, d);
    if (d.has("enabled")) menu.setEnabled(d["enabled"].asBool(true));
}

// Unlike applyTouch, this writes every setting even when the document lacks it: the font size
// falls back to 12 and the alignment to left and top, whatever the label had before.
void readLabelMembers(Label& label, ValueRef d) {
    Size dims;
    readSize(d["dimensions"], dims);
    label.setFontName(d["font"].asString());
    label.setFontSize(d["fontSize"].asDouble(12));
    label.setHorizontalAlignment(hAlign(d["hAlign"].asString()));
    label.setVerticalAlignment(vAlign(d["vAlign"].asString()));
    label.setDimensions(dims);
    label.setString(d["text"].asString());
}

// Size, password flag and font size are touched only when given; the other fields are always
// written. The password flag is set but not removed, so a box that already has it keeps it.
void readEditBoxMembers(EditBox& box, ValueRef d) {
    Size size;
    if (readSize(d["size"], size)) box.setContentSize(size);
    box.setMaxLength(d["maxLength"].asInt());
    box.setText(d["text"].asString());
    box.setPlaceHolder(d["placeholder"].asString());
    box.setInputMode(inputMode(d["inputMode"].asString()));
    if (d["password"].asBool()) box.setInputFlag(EditBoxInputFlag::Password);
    if (d.has("fontSize")) box.setFontSize(d["fontSize"].asDouble(20));
}

// Builds one document into a reader.
class LayoutBuilder {
public:
    LayoutBuilder(LayoutReader& reader, bool withAnimations, LoadState& load)
        : reader_(reader), withAnimations_(withAnimations), load_(load) {}

    Ref<Node> build(ValueRef d, int depth) {
        // Past the bound nothing more is built; the load is then refused as a whole.
        if (++load_.built > LayoutReader::kMaxNodes) return Node::create();
        // A bad entry becomes an empty node that still counts towards the limit, and its siblings
        // are built as usual.
        if (!d.isObject()) {
            logWarn("layout " + reader_.path_ + ": a node is not an object");
            return Node::create();
        }
        const std::string kind = d["kind"].asString("Node");
        Ref<Node> node = make(kind, d, depth);
        applyCommon(*node, d, kind);
        const std::string member = d["member"].asString();
        if (!member.empty()) reader_.members_.push_back({member, node});
        const std::string callback = d["callback"].asString();
        if (!callback.empty()) {
            if (isControl(*node)) {
                reader_.callbacks_.push_back({callback, node});
            } else {
                logWarn("layout " + reader_.path_ + ": callback \"" + callback + "\" on a node that is no control");
            }
        }
        if (withAnimations_ && d["animations"].isObject()) {
            d["animations"].forEachMember([&](const std::string& timeline, ValueRef props) {
                // The track takes its own copy of the keyframes, because the manager can outlive
                // the cached document they come from.
                if (props.isObject()) tracks_.push_back({node, timeline, props.copy()});
            });
        }
        const ValueRef children = d["children"];
        if (children.isArray()) {
            // The root has depth 0, so nodes at depth 64 are still built, but without their
            // children.
            if (depth >= kMaxDepth) {
                logWarn("layout " + reader_.path_ + ": nodes nested too deep");
            } else {
                // Once the limit is passed, the loops at all levels end here, so the recursion
                // unwinds without going through the remaining entries.
                for (size_t i = 0; i < children.size() && !load_.tooMany(); ++i) {
                    Ref<Node> child = build(children[i], depth + 1);
                    // The child's own build() has already read its z order and tag, so they are
                    // passed on as they stand.
                    node->addChild(child, child->getZOrder(), child->getTag());
                }
            }
        }
        return node;
    }

    std::vector<AnimationManager::Track> tracks_;

private:
    Ref<Node> make(const std::string& kind, ValueRef d, int depth) {
        if (kind == "Node") return Node::create();
        if (kind == "Layer") {
            auto layer = Layer::create();
            applyTouch(*layer, d);
            return layer;
        }
        if (kind == "LayerColor") {
            Color3B c;
            readColor(d["color"], c);
            auto layer = LayerColor::create({c.r, c.g, c.b, byte(d["opacity"])});
            applyTouch(*layer, d);
            return layer;
        }
        if (kind == "Sprite") return Sprite::createWithSpriteFrameName(d["frame"].asString());
        if (kind == "Label") {
            auto label = std::make_shared<Label>();
            readLabelMembers(*label, d);
            return label;
        }
        if (kind == "LabelAtlas") {
            return LabelAtlas::create(d["text"].asString(), d["charMap"].asString(), d["itemWidth"].asDouble(),
                                      d["itemHeight"].asDouble(), d["startChar"].asInt('0'));
        }
        if (kind == "Menu") {
            auto menu = std::make_shared<Menu>();
            readMenuMembers(*menu, d);
            return menu;
        }
        if (kind == "MenuItem") {
            auto item = MenuItem::create();
            item->setEnabled(d["enabled"].asBool(true));
            return item;
        }
        if (kind == "MenuItemImage") {
            auto item = MenuItemImage::create(d["normal"].asString(), d["selected"].asString(),
                                              d["disabled"].asString());
            item->setEnabled(d["enabled"].asBool(true));
            return item;
        }
        if (kind == "ControlButton") {
            auto button = ControlButton::create(d["title"].asString(), d["font"].asString(), d["fontSize"].asDouble(12));
            button->setBackgroundFrame(d["background"].asString());
            button->setEnabled(d["enabled"].asBool(true));
            if (d.has("touchPriority")) button->setTouchPriority(d["touchPriority"].asInt());
            return button;
        }
        if (kind == "ScrollView") {
            Size view;
            // "size" serves as the view size when "viewSize" is missing or unreadable, which is
            // why applyCommon does not use it as the content size of a ScrollView.
            if (!readSize(d["viewSize"], view)) readSize(d["size"], view);
            auto scroll = ScrollView::create(view);
            const std::string dir = d["direction"].asString("both");
            scroll->setDirection(dir == "horizontal" ? ScrollDirection::Horizontal
                                 : dir == "vertical" ? ScrollDirection::Vertical
                                                     : ScrollDirection::Both);
            scroll->setBounceable(d["bounceable"].asBool(true));
            applyTouch(*scroll, d);
            return scroll;
        }
        if (kind == "ProgressTimer") {
            auto timer = ProgressTimer::create(Sprite::createWithSpriteFrameName(d["frame"].asString()));
            timer->setType(d["type"].asString() == "bar" ? ProgressType::Bar : ProgressType::Radial);
            Point p;
            if (readPoint(d["midpoint"], p)) timer->setMidpoint(p);
            if (readPoint(d["barChangeRate"], p)) timer->setBarChangeRate(p);
            timer->setPercentage(d["percentage"].asDouble());
            return timer;
        }
        if (kind == "EditBox") {
            auto box = std::make_shared<EditBox>();
            readEditBoxMembers(*box, d);
            return box;
        }
        if (kind == "ClippingNode") return ClippingNode::create();
        // The node returned is the nested layout's own root, and build() then applies this entry
        // to it. An inner tag of 1 with a tag of 5 here ends as 5; fields this entry leaves out
        // keep the inner values, and its children are added beside the inner ones.
        if (kind == "Layout") return nested(d["file"].asString(), depth);
        if (const LayoutKind* registered = registeredKind(kind)) {
            // A maker that returns null falls through to the warning and the empty node below.
            if (Ref<Node> node = registered->make(d)) return node;
        }
        logWarn("layout " + reader_.path_ + ": unknown node kind \"" + kind + "\"");
        return Node::create();
    }

    // A layout file inside this one: its tree, with its own timelines; its members and
    // callbacks are not reported.
    Ref<Node> nested(const std::string& file, int depth) {
        // `opened` holds the chain of files from the outermost to this one. If a nests b and b
        // nests a, the second a is refused here, which ends the cycle.
        if (file.empty() || depth >= kMaxDepth || load_.opened.count(file)) {
            logWarn("layout " + reader_.path_ + ": cannot nest \"" + file + "\"");
            return Node::create();
        }
        const Value* doc = rt().get<LayoutCache>().document(file);
        if (!doc) return Node::create();
        // Lives only for this call, so the members and callbacks recorded in it are dropped. The
        // tree survives through the returned root, which also holds the nested timelines.
        LayoutReader inner;
        inner.path_ = file;
        load_.opened.insert(file);
        // A separate builder keeps the nested tracks apart, so they go to the nested layout's
        // manager and not to the outer one.
        LayoutBuilder builder(inner, withAnimations_, load_);
        inner.root_ = builder.build((*doc)["root"], depth + 1);
        // A load past the limit will be refused, so no timelines are attached or started for it.
        if (withAnimations_ && !load_.tooMany()) builder.attachTimelines(*doc);
        // Removed again so that the same file can be nested several times side by side, just not
        // inside itself.
        load_.opened.erase(file);
        return inner.root_;
    }

    void applyCommon(Node& node, ValueRef d, const std::string& kind) {
        if (d.has("tag")) node.setTag(d["tag"].asInt(kNoTag));
        if (d.has("name")) node.setName(d["name"].asString());
        if (d.has("z")) node.setZOrder(d["z"].asInt());
        Point p;
        Size s;
        if (readPoint(d["anchor"], p)) node.setAnchorPoint(p);
        if (d.has("ignoreAnchor")) node.ignoreAnchorPointForPosition(d["ignoreAnchor"].asBool());
        const LayoutKind* registered = registeredKind(kind);
        // For these kinds "size" is not applied as content size. A label takes "dimensions"
        // instead, a scroll view has its view size from make() and its content size from
        // "contentSize", and a registered kind opts in through its `measured` flag.
        const bool measured = kind == "Label" || kind == "LabelAtlas" || kind == "ScrollView" ||
                              (registered && registered->measured);
        if (!measured && readSize(d["size"], s)) node.setContentSize(s);
        if (kind == "ScrollView" && readSize(d["contentSize"], s)) node.setContentSize(s);
        if (readPoint(d["position"], p)) node.setPosition(p);
        const ValueRef scale = d["scale"];
        if (scale.isNumber()) node.setScale(scale.asDouble(1));
        // readPoint refuses a plain number, so at most one of the two forms applies: 2 scales both
        // axes by 2, [2, 0.5] sets x to 2 and y to 0.5.
        if (readPoint(scale, p)) node.setScale(p.x, p.y);
        if (d.has("rotation")) node.setRotation(d["rotation"].asDouble());
        if (d.has("flipX")) node.setFlipX(d["flipX"].asBool());
        if (d.has("flipY")) node.setFlipY(d["flipY"].asBool());
        if (d.has("visible")) node.setVisible(d["visible"].asBool(true));
        // A LayerColor got its colour and opacity when it was created, so both are left alone
        // here.
        if (d.has("opacity") && kind != "LayerColor") node.setOpacity(d["opacity"].asInt(255));
        Color3B c;
        if (kind != "LayerColor" && readColor(d["color"], c)) node.setColor(c);
    }

public:
    // Needs reader_.root_ to be set and the tree to be finished. It moves the collected tracks
    // into the manager, so it is meant to run once per builder.
    void attachTimelines(const Value& doc) {
        auto manager = std::make_shared<AnimationManager>();
        manager->setRootNode(reader_.root_);
        const ValueRef timelines = doc["timelines"];
        for (size_t i = 0; i < timelines.size(); ++i) {
            const ValueRef t = timelines[i];
            const std::string name = t["name"].asString();
            if (name.empty()) {
                logWarn("layout " + reader_.path_ + ": a timeline has no name");
                continue;
            }
            // A negative duration becomes 0, so the timeline completes on the root's next step.
            manager->addTimeline({name, std::max(0.0, t["duration"].asDouble()), t["next"].asString()});
        }
        for (AnimationManager::Track& track : tracks_) manager->addTrack(std::move(track));
        tracks_.clear();
        manager->setAutoPlaySequenceName(doc["autoPlay"].asString());
        // The root owns the manager while the manager refers to the root weakly, so the two do not
        // keep each other alive.
        reader_.root_->setTimelines(manager);
        reader_.animations_ = manager;
        // Comes last because the run looks up the timeline, the tracks and the root set above.
        if (!manager->getAutoPlaySequenceName().empty()) manager->runAnimations(manager->getAutoPlaySequenceName());
    }

private:
    LayoutReader& reader_;
    bool withAnimations_;
    LoadState& load_;
};

// Returns null when there is no current runtime, when the document cannot be had or when the tree
// is too large; otherwise the reader comes with its root built.
std::unique_ptr<LayoutReader> LayoutReader::open(const std::string& layoutPath, bool withAnimations) {
    Runtime* runtime = Runtime::currentOrNull();
    if (!runtime) return nullptr;
    const Value* doc = runtime->get<LayoutCache>().document(layoutPath);
    if (!doc) return nullptr;
    auto reader = std::make_unique<LayoutReader>();
    reader->path_ = layoutPath;
    LoadState load;
    // nested() records only the files it opens itself, so the outermost one is entered here;
    // without it the layout could nest itself once.
    load.opened.insert(layoutPath);
    LayoutBuilder builder(*reader, withAnimations, load);
    reader->root_ = builder.build((*doc)["root"], 0);
    if (load.tooMany()) {
        logWarn("layout malformed: " + layoutPath + " builds more than " + std::to_string(kMaxNodes) + " nodes");
        return nullptr;
    }
    if (withAnimations) builder.attachTimelines(*doc);
    return reader;
}

// The reader is dropped on return, and its member and callback lists with it. Timelines stay
// reachable through AnimationManager::forNode on the returned root, if they were asked for.
Ref<Node> LayoutReader::readNode(const std::string& layoutPath, bool withAnimations) {
    std::unique_ptr<LayoutReader> reader = open(layoutPath, withAnimations);
    return reader ? reader->root() : nullptr;
}

}  // namespace vek
