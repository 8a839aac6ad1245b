#include "result_fields.h"

#include <array>

namespace {

template <double JointResults::*Member>
double valueOf(const JointResults& results) {
  return results.*Member;
}

template <double JointResults::*Member>
constexpr ResultField real(std::string_view symbol, std::string_view unit) {
  return {symbol, unit, &valueOf<Member>};
}

using R = JointResults;

constexpr std::array kFields = {
    real<&R::d2>("d2", "mm"),
    real<&R::d3>("d3", "mm"),
    real<&R::AN>("AN", "mm2"),
    real<&R::A3>("A3", "mm2"),
    real<&R::delS>("delS", "mm/N"),
    real<&R::lk>("lk", "mm"),
    ResultField{"abCase", "", [](const R& r) { return static_cast<double>(r.abCase); }, true},
    real<&R::AB>("AB", "mm2"),
    real<&R::delP>("delP", "mm/N"),
    real<&R::PhiK>("PhiK", ""),
    real<&R::FZ>("FZ", "N"),
    real<&R::FSA>("FSA", "N"),
    real<&R::FPA>("FPA", "N"),
    real<&R::FMmax>("FMmax", "N"),
    real<&R::MA>("MA", "Nm"),
    real<&R::Fa>("Fa", "N"),
    real<&R::Fm>("Fm", "N"),
    real<&R::ds>("ds", "mm"),
    real<&R::AS>("AS", "mm2"),
    real<&R::dT>("dT", "mm"),
    real<&R::AT>("AT", "mm2"),
    real<&R::Siga>("Siga", "N/mm2"),
    real<&R::SigA>("SigA", "N/mm2"),
    real<&R::FSmax>("FSmax", "N"),
    real<&R::A0>("A0", "mm2"),
    real<&R::Sigsa>("Sigsa", "N/mm2"),
    real<&R::Sigmax>("Sigmax", "N/mm2"),
    real<&R::Ap>("Ap", "mm2"),
    real<&R::pP>("pP", "N/mm2"),
    real<&R::Rp02>("Rp02", "N/mm2"),
    real<&R::Rm>("Rm", "N/mm2"),
    real<&R::Fp02>("Fp02", "N"),
    real<&R::FBruch>("FBruch", "N"),
    ResultField{"sigsaOk", "", [](const R& r) { return r.sigsaOk ? 1.0 : 0.0; }, false, true},
};

}  // namespace

std::span<const ResultField> resultFields() { return kFields; }

const ResultField* findResultField(std::string_view symbol) {
  for (const ResultField& field : kFields) {
    if (field.symbol == symbol) return &field;
  }
  return nullptr;
}
