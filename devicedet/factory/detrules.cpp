#include "factory/detrules.h"

#include <algorithm>

DetRule& DetRule::Vdo(std::initializer_list<int> types)
{
    for (int t : types) {
        vdoMask |= 1u << t;
    }
    return *this;
}

DetRule& DetRule::Models(std::initializer_list<const char*> names)
{
    models.assign(names.begin(), names.end());
    return *this;
}

DetRule Rule(std::initializer_list<const char*> keys)
{
    DetRule rule;
    rule.keys.assign(keys.begin(), keys.end());
    return rule;
}

DetRule AnyKey() { return DetRule(); }

bool RuleHolds(const DetRule& rule, const DetContext& ctx)
{
    const bool keyHolds =
        rule.keys.empty() || std::find(rule.keys.begin(), rule.keys.end(), ctx.key) != rule.keys.end();
    if (!keyHolds && !(rule.orQuirk && ctx.Quirk(rule.orQuirk))) {
        return false;
    }
    if (rule.quirk && !ctx.Quirk(rule.quirk)) {
        return false;
    }
    if (rule.vdoMask && (ctx.vdoType < 0 || ctx.vdoType > 31 || !(rule.vdoMask & (1u << ctx.vdoType)))) {
        return false;
    }
    if (rule.needFifoMjpeg && !(ctx.fifo && ctx.Mjpeg())) {
        return false;
    }
    if (!rule.models.empty() && std::find(rule.models.begin(), rule.models.end(), ctx.model) == rule.models.end()) {
        return false;
    }
    if (rule.diCnt >= 0 && ctx.diCnt != rule.diCnt) {
        return false;
    }
    if (rule.needOnvifDOSup && !ctx.onvifDOSup) {
        return false;
    }
    if (rule.needApps && ctx.apps.empty()) {
        return false;
    }
    return true;
}

DetDecision Decide(const DetRules& rules, const DetContext& ctx)
{
    DetDecision decision;
    for (const DetRule& rule : rules) {
        if (!RuleHolds(rule, ctx)) {
            continue;
        }
        decision.rule = &rule;
        switch (rule.flag) {
        case DetFlag::None:
            break;
        case DetFlag::Fifo:
            decision.args.flag = ctx.fifo;
            break;
        case DetFlag::FifoMjpeg:
            decision.args.flag = ctx.fifo && ctx.Mjpeg();
            break;
        case DetFlag::Quirk:
            decision.args.flag = rule.flagQuirk && ctx.Quirk(rule.flagQuirk);
            break;
        }
        decision.args.first = rule.first;
        decision.args.second = rule.second;
        if (rule.apps) {
            decision.args.apps = rule.apps(ctx);
        }
        break;
    }
    return decision;
}

std::vector<DetRuleTable> AllDetRuleTables()
{
    return {{1, &MotionRules()},   {2, &DIRules()},       {3, &TamperingRules()}, {4, &AudioRules()},
            {5, &AppRules()},      {6, &PIRRules()},      {7, &DoorbellRules()},  {8, &RelayRules()},
            {9, &QRCodeRules()},   {10, &DIORules()}};
}
