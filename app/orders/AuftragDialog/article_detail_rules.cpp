#include "AuftragDialog/article_detail_rules.h"

#include "ids/KtrWin.h"

namespace auftragdlg {

namespace {

namespace k = ids::KtrWin;

Currency cents(Currency amount)
{
    amount.Round(2, 0, 1);
    return amount;
}

Currency perUnit(const Currency& amount, const Currency& divisor)
{
    return divisor == Currency() ? amount : amount / divisor;
}

Currency counted(const Currency& quantity) { return quantity == Currency() ? Currency(1) : quantity; }

Currency totalOf(const DetailPrices& v, const Currency& divisor, const PriceStep& priceStep)
{
    return priceStep(perUnit(v.price * counted(v.quantity), divisor));
}

Currency amountOf(const Currency& total, const Currency& rate) { return cents(-(total * rate / Currency(100))); }

}  // namespace

void DetailTail(DetailPrices& v, const Currency& divisor, const PriceStep& priceStep)
{
    v.total = totalOf(v, divisor, priceStep);
    v.amount = amountOf(v.total, v.rate);
    v.end = priceStep(v.total + v.amount);
}

DetailChange DetailItemTyped(WORD field, DetailPrices& v, const Currency& divisor, int decimals,
                             const PriceStep& priceStep)
{
    switch (field) {
    case k::ABFPosMengeStr: {
        if (v.price == Currency()) return DetailChange::kNothing;
        const Currency d = divisor == Currency() ? Currency(1) : divisor;
        Currency implied = v.total * d / v.price;
        implied.Round(decimals, 0, 1);
        return implied == v.quantity ? DetailChange::kNothing : DetailChange::kReprice;
    }
    case k::ABFPosEPreis:
        if (totalOf(v, divisor, priceStep) == v.total) return DetailChange::kNothing;
        v.manual |= 1;
        DetailTail(v, divisor, priceStep);
        return DetailChange::kPriceByHand;
    case k::ABFPosGPreis: {
        if (totalOf(v, divisor, priceStep) == v.total) return DetailChange::kNothing;
        const Currency d = divisor == Currency() ? Currency(1) : divisor;
        v.price = cents(v.total * d / counted(v.quantity));
        v.manual |= 1;
        DetailTail(v, divisor, priceStep);
        return DetailChange::kPriceByHand;
    }
    case k::ABFPosRabattSatz: {
        const Currency amount = amountOf(v.total, v.rate);
        if (amount == v.amount) return DetailChange::kNothing;
        v.manual |= 2;
        v.amount = amount;
        DetailTail(v, divisor, priceStep);
        return DetailChange::kItems;
    }
    case k::ABFPosRabatt: {
        const bool positive = v.amount > Currency();
        if (positive) v.amount = -v.amount;
        if (v.total == Currency()) return positive ? DetailChange::kItems : DetailChange::kNothing;
        const Currency rate = v.amount.Abs() * Currency(100) / v.total.Abs();
        if (rate == v.rate) return positive ? DetailChange::kItems : DetailChange::kNothing;
        v.manual |= 2;
        v.rate = rate;
        DetailTail(v, divisor, priceStep);
        return DetailChange::kItems;
    }
    default: return DetailChange::kNothing;
    }
}

Currency QuantityOfAlternative(const Currency& alternative, const Currency& factor, int decimals)
{
    Currency quantity = factor == Currency() ? alternative : alternative / factor;
    quantity.Round(decimals, 0, 1);
    return quantity;
}

Currency NetPrice(const Currency& price, const Currency& taxRate, bool inclusive)
{
    if (!inclusive) return price;
    return price - price * taxRate / (Currency(100) + taxRate);
}

}  // namespace auftragdlg
