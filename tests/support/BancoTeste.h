// A fresh database of the stock system's schema for one test: a temporary SQLite file by
// default. The database is removed when the object goes away.
#pragma once

#include "db/Alias.h"

#include <QTemporaryDir>

class BancoTeste {
public:
    BancoTeste();
    ~BancoTeste();
    const ConfigAlias &config() const { return m_config; }

private:
    QTemporaryDir m_dir;
    ConfigAlias m_config;
};
