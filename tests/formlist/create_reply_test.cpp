// Every kind reads its create reply by one rule: what its record names is read strictly, nothing
// else is read. Only the kinds whose server may refuse over a limit name "sign".
#include "app/chucaiyanqidan/ChuchaiyanqiData.h"
#include "app/chuchaidan/ChuchaiData.h"
#include "app/chuqingdan/ChuqingData.h"
#include "app/gongwupaiche/PaicheData.h"
#include "app/jiabandan/JiabanData.h"
#include "app/qingjiadan/QingjiaData.h"
#include "app/ticket/DingpiaoData.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using app::Json;
using DecodeReply = std::function<std::optional<app::FormCreateReply>(const Json&)>;

template <class Reply>
DecodeReply decodeReplyAs()
{
    return [](const Json& reply) -> std::optional<app::FormCreateReply> {
        if (const auto record = app::decodeModel<Reply>(reply))
            return *record;
        return std::nullopt;
    };
}

TEST(CreateReply, EachKindReadsWhatItNamesAndNothingElse)
{
    struct ReplyKind {
        const char* name;
        bool namesSign;
        DecodeReply decode;
    };
    const ReplyKind replyKinds[] = {
        {"leave", false, decodeReplyAs<app::QingjiaReturnDataModel>()},
        {"trip", false, decodeReplyAs<app::ChuchaiReturnDataModel>()},
        {"extension", false, decodeReplyAs<app::ChuchaiyanqiReturnDataModel>()},
        {"ticket", false, decodeReplyAs<app::DingpiaoReturnDataModel>()},
        {"vehicle", false,
         [](const Json& reply) -> std::optional<app::FormCreateReply> {
             if (const auto record = app::decodeModel<app::PaicheReturnDataModel>(reply))
                 return record->asCreateReply();
             return std::nullopt;
         }},
        {"overtime", true, decodeReplyAs<app::JiabanReturnDataModel>()},
        {"attendance", true, decodeReplyAs<app::ChuqingReturnDataModel>()},
    };
    for (const ReplyKind& kind : replyKinds) {
        SCOPED_TRACE(kind.name);
        // A "sign" of another type fails only a kind that names it.
        const auto numberSign = kind.decode({{"frmname", "单"}, {"frmno", "N1"}, {"sign", 0}});
        EXPECT_EQ(numberSign.has_value(), !kind.namesSign);
        if (numberSign) {
            EXPECT_EQ(numberSign->frmno, QStringLiteral("N1"));
        }

        // "sign" "0" is the limit only where the kind reads it.
        const auto limit = kind.decode({{"frmno", "N2"}, {"sign", "0"}});
        ASSERT_TRUE(limit);
        EXPECT_EQ(limit->limitReached(), kind.namesSign);

        // What every kind names stays strict.
        EXPECT_FALSE(kind.decode({{"frmno", 7}}));
        EXPECT_FALSE(kind.decode({{"docid", Json::array()}}));
    }
}

} // namespace
