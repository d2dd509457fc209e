#pragma once

// The 20,000 names the pinyin benchmark sorts, shared with the test that checks the fast
// transliteration against the whole-name one on the same names.

#include <QString>
#include <QStringList>

#include <cstdint>

namespace pinyinbench {

constexpr int kNameCount = 20000;

// Common surnames (some with two readings, and the hand-coded 长) and given-name characters;
// none whose readings the search and the pinyin-match peer of pinyin_match_compare.sh know
// differently (孙 xun, 陆 liu, 宁 zhu, 调 zhou), so that both find the same names.
inline constexpr char16_t kSurnames[] =
    u"王李张刘陈杨黄赵吴周徐樊马朱胡郭何高林罗郑梁谢宋唐许韩冯邓曹彭曾肖田董袁潘于蒋蔡余杜叶"
    u"程苏魏吕丁任沈姚卢姜崔钟谭庞汪范金石廖贾夏韦付方白邹孟熊秦邱江尹薛闫段雷侯龙史陶黎"
    u"贺顾毛郝龚邵万钱严覃武戴莫孔向汤长单曾区仇查解";
inline constexpr char16_t kGiven[] =
    u"伟芳娜秀英敏静丽强磊军洋勇艳杰娟涛明超秀兰霞平刚桂英华玉萍红娥玲芬燕彬鹏辉建国志"
    u"伟文斌宇浩凯健俊帆帅旭安龙林欣怡佳琪梦雪晨阳子涵思雨轩博文泽天乐行重长朝传";

// A fixed linear congruential sequence: the same names on every run and machine.
inline QStringList generatedNames()
{
    std::uint32_t state = 20240601u;
    auto next = [&state](std::uint32_t bound) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % bound;
    };
    const std::uint32_t surnames = sizeof(kSurnames) / sizeof(char16_t) - 1;
    const std::uint32_t given = sizeof(kGiven) / sizeof(char16_t) - 1;
    QStringList names;
    names.reserve(kNameCount);
    for (int i = 0; i < kNameCount; ++i) {
        QString name = QChar(kSurnames[next(surnames)]);
        const int length = next(10) < 3 ? 1 : 2;
        for (int k = 0; k < length; ++k)
            name += QChar(kGiven[next(given)]);
        names << name;
    }
    return names;
}

} // namespace pinyinbench
