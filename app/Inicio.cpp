#include "Inicio.h"

#include "settings/Alias.h"

std::unique_ptr<TRecMovimentacao> abrirJanela(Caixas &caixas)
{
    try {
        return std::make_unique<TRecMovimentacao>(resolverAlias());
    } catch (const std::exception &erro) {
        caixas.erro(nullptr, QString::fromUtf8(erro.what()));
        return nullptr;
    }
}
