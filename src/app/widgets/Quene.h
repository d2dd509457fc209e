#pragma once

#include <memory>
#include <optional>
#include <utility>

namespace app {

// One link of a Quene.
template <class T>
class Node {
public:
    std::shared_ptr<Node> next;
    std::optional<T> data;

    Node() = default;
    explicit Node(T value) : data(std::move(value)) {}
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    // Releases the chain behind this link one link at a time, so that a long chain cannot
    // exhaust the stack through nested destructors.
    ~Node()
    {
        std::shared_ptr<Node> link = std::move(next);
        while (link && link.use_count() == 1) {
            std::shared_ptr<Node> after = std::move(link->next);
            link = std::move(after);
        }
    }
};

// A first-in, first-out queue of linked nodes.
template <class T>
class Quene {
public:
    std::shared_ptr<Node<T>> firstNode;
    std::shared_ptr<Node<T>> lastNode;

    bool isEmpty() const { return !firstNode; }

    void append(T value)
    {
        auto node = std::make_shared<Node<T>>(std::move(value));
        if (!firstNode) {
            firstNode = node;
            lastNode = node;
            return;
        }
        if (lastNode)
            lastNode->next = node;
        lastNode = node;
    }

    // The oldest value, taken out; none when the queue is empty.
    std::optional<T> takeFirst()
    {
        if (!firstNode)
            return std::nullopt;
        std::shared_ptr<Node<T>> node = firstNode;
        firstNode = node->next;
        if (!firstNode)
            lastNode.reset();
        node->next.reset();
        return std::move(node->data);
    }
};

} // namespace app
