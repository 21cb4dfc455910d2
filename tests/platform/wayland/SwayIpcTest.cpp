/*
 * Exercises the sway IPC helpers on fixed bytes, with no compositor running: framing a request and
 * reading a header's payload length, picking the first error out of a run-command reply, and
 * flattening a tree reply into a list of windows.
 */
#include "platform/wayland/SwayIpc.h"

#include <gtest/gtest.h>

namespace {

TEST(SwayIpc, FramesAMessageAndReadsAReplyHeaderBack) {
    const QByteArray message = SwayIpc::frame(SwayIpc::RunCommand, "floating enable");
    // The header is 14 bytes, the six-byte magic then a 32-bit length and a 32-bit type, so a
    // 15-byte command frames to 29 bytes.
    ASSERT_EQ(message.size(), 14 + 15);
    EXPECT_TRUE(message.startsWith("i3-ipc"));
    EXPECT_EQ(SwayIpc::payloadLength(message.left(14)), 15);
    EXPECT_EQ(message.mid(14), QByteArray("floating enable"));
    EXPECT_EQ(SwayIpc::payloadLength(SwayIpc::frame(SwayIpc::GetTree, {})), 0);
    // A header with a wrong magic, or input shorter than a header, gives -1 rather than a length.
    EXPECT_EQ(SwayIpc::payloadLength(QByteArray("i3-ipX").append(8, '\0')), -1);
    EXPECT_EQ(SwayIpc::payloadLength("i3-ipc"), -1);
}

TEST(SwayIpc, ReportsTheFirstFailedCommand) {
    struct Case {
        const char* reply;
        const char* error;
    };
    // An empty string means every command succeeded; a failure without an error text gets a fixed
    // message, and a reply that is not a JSON array, including an empty one, gets another.
    const Case cases[] = {
        {R"([{"success":true}])", ""},
        {R"([{"success":true},{"success":true}])", ""},
        {R"([{"success":true},{"success":false,"parse_error":true,"error":"Unknown key 'q+'"}])",
         "Unknown key 'q+'"},
        {R"([{"success":false}])", "sway refused the command"},
        {R"({"success":true})", "sway gave no list of results"},
        {"", "sway gave no list of results"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SwayIpc::commandError(c.reply), QString::fromLatin1(c.error)) << c.reply;
}

TEST(SwayIpc, FindsTheWindowsOfTheTreeWithTheFocusedOne) {
    const QByteArray tree = R"({"id":1,"type":"root","nodes":[
        {"id":3,"type":"output","name":"HEADLESS-1","nodes":[
          {"id":4,"type":"workspace","name":"1","nodes":[
            {"id":5,"type":"con","app_id":"org.xfce.mousepad","pid":101,"name":"Untitled",
             "focused":true,"nodes":[]},
            {"id":6,"type":"con","app_id":null,"pid":102,"name":"xterm","focused":false,
             "nodes":[]}],
           "floating_nodes":[
            {"id":7,"type":"floating_con","app_id":"featherpad","pid":103,"name":"FeatherPad",
             "focused":false,"rect":{"x":100,"y":120,"width":640,"height":480},"nodes":[]}]}]}]})";
    // Only con and floating_con nodes come back, a workspace's tiled windows before its floating
    // ones; root, output and workspace nodes are walked through but not listed.
    const std::vector<SwayIpc::Window> windows = SwayIpc::windowsOfTree(tree);
    ASSERT_EQ(windows.size(), 3u);
    EXPECT_EQ(windows[0].appId, QStringLiteral("org.xfce.mousepad"));
    EXPECT_EQ(windows[0].pid, 101);
    EXPECT_TRUE(windows[0].focused);
    EXPECT_EQ(windows[1].appId, QString()) << "an X window has a pid but no app_id";
    EXPECT_EQ(windows[1].pid, 102);
    EXPECT_EQ(windows[2].appId, QStringLiteral("featherpad"));
    EXPECT_EQ(windows[2].id, 7);
    EXPECT_FALSE(windows[2].focused);
    EXPECT_TRUE(windows[2].floating);
    EXPECT_FALSE(windows[0].floating);
    EXPECT_EQ(windows[2].rect, QRect(100, 120, 640, 480));
    EXPECT_TRUE(SwayIpc::windowsOfTree("not json").empty());
}

} // namespace
