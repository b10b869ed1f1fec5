-- Attendance, payroll, the business ledger, suppliers, waste, schedules, vouchers and delivery fleets.

create table if not exists grupos_negocio (
  id_grupo text primary key default gen_random_uuid()::text,
  id_negocio text not null references negocios (id) on delete cascade,
  nombre text not null,
  color text,
  icono text,
  orden integer not null default 0,
  balance numeric not null default 0,
  activo boolean not null default true,
  filtro_catalogo jsonb,
  todo_el_catalogo boolean not null default true,
  creado_en timestamptz not null default now(),
  actualizado_en timestamptz,
  unique (id_negocio, nombre)
);

create table if not exists proveedores (
  id_proveedor text primary key default gen_random_uuid()::text,
  id_negocio text not null references negocios (id) on delete cascade,
  nombre text not null default '',
  contacto_nombre text,
  telefono text,
  email text,
  direccion text,
  rfc text,
  dias_credito integer,
  notas text,
  activo boolean not null default true,
  color text,
  icono text,
  creado_en timestamptz not null default now()
);

create table if not exists erp_configuracion (
  id_negocio text primary key references negocios (id) on delete cascade,
  moneda_simbolo text not null default '$',
  moneda_codigo text not null default 'MXN',
  id_grupo_predeterminado text references grupos_negocio (id_grupo) on delete set null,
  prorrateo_predeterminado jsonb,
  dias_anticipacion_recordatorio integer not null default 3,
  exigir_pin_erp boolean not null default false,
  notificaciones_locales boolean not null default true,
  dia_corte_nomina integer,
  fecha_inicio_nomina timestamp,
  bono_puntualidad_activo boolean not null default false,
  bono_puntualidad_monto numeric,
  bono_puntualidad_retardos_perdida integer,
  bono_puntualidad_pierde_por_falta boolean not null default true,
  tolerancia_retardo_default integer,
  actualizado_en timestamptz
);

create table if not exists erp_categorias (
  id_categoria_erp text primary key default gen_random_uuid()::text,
  id_negocio text not null references negocios (id) on delete cascade,
  id_grupo text references grupos_negocio (id_grupo) on delete set null,
  id_categoria_padre text references erp_categorias (id_categoria_erp) on delete cascade,
  id_proveedor text references proveedores (id_proveedor) on delete cascade,
  id_empleado text,
  es_sistema boolean not null default false,
  nombre text not null default '',
  tipo text,
  icono text,
  color text,
  presupuesto_mensual numeric,
  orden integer not null default 0,
  activo boolean not null default true
);

create table if not exists erp_transacciones (
  id_transaccion text primary key default gen_random_uuid()::text,
  id_negocio text not null references negocios (id) on delete cascade,
  id_grupo text references grupos_negocio (id_grupo) on delete set null,
  id_categoria_erp text references erp_categorias (id_categoria_erp) on delete set null,
  id_subcategoria_erp text,
  id_proveedor text references proveedores (id_proveedor) on delete set null,
  id_usuario text,
  tipo text,
  monto numeric not null default 0,
  fecha timestamp not null default localtimestamp,
  descripcion text,
  concepto_agrupacion text,
  metodo_pago text,
  tipo_asignacion text,
  distribucion_prorrateo jsonb,
  comprobantes text[],
  etiquetas text[] not null default '{}',
  creado_en timestamptz not null default now(),
  actualizado_en timestamptz
);

create table if not exists erp_conceptos_salida (
  id_concepto text primary key default gen_random_uuid()::text,
  id_negocio text not null references negocios (id) on delete cascade,
  nombre text not null,
  nombre_normalizado text,
  veces_usado integer not null default 0,
  ultimo_uso timestamptz
);

create table if not exists erp_pagos_habituales (
  id_pago_habitual text primary key default gen_random_uuid()::text,
  id_negocio text not null references negocios (id) on delete cascade,
  id_grupo text references grupos_negocio (id_grupo) on delete set null,
  id_categoria_erp text references erp_categorias (id_categoria_erp) on delete set null,
  id_proveedor text references proveedores (id_proveedor) on delete set null,
  id_usuario text,
  nombre text,
  tipo text,
  monto_estimado numeric,
  frecuencia text,
  dia_pago integer,
  metodo_pago text,
  es_prorrateado boolean not null default false,
  distribucion_prorrateo jsonb,
  proxima_fecha date,
  ultima_fecha_pago timestamptz,
  ultimo_monto_pagado numeric,
  recordatorio_dias_antes integer,
  activo boolean not null default true,
  notas text,
  creado_en timestamptz not null default now(),
  actualizado_en timestamptz
);

create table if not exists erp_recordatorios (
  id_recordatorio text primary key default gen_random_uuid()::text,
  id_negocio text not null references negocios (id) on delete cascade,
  id_grupo text references grupos_negocio (id_grupo) on delete set null,
  id_pago_habitual text references erp_pagos_habituales (id_pago_habitual) on delete set null,
  id_proveedor text references proveedores (id_proveedor) on delete set null,
  id_cliente text references clientes (id) on delete set null,
  id_usuario text,
  titulo text,
  descripcion text,
  tipo text,
  prioridad text,
  fecha_limite date,
  hora_limite time,
  estado text not null default 'pendiente',
  monto_sugerido numeric,
  notificar_local boolean not null default true,
  fecha_completado timestamptz,
  creado_en timestamptz not null default now(),
  actualizado_en timestamptz
);

create table if not exists erp_mermas (
  id_merma text primary key default gen_random_uuid()::text,
  id_negocio text not null references negocios (id) on delete cascade,
  id_grupo text references grupos_negocio (id_grupo) on delete set null,
  id_producto text references productos (id) on delete set null,
  id_variante text references producto_variantes (id_variante) on delete set null,
  cantidad numeric not null default 0,
  costo_unitario numeric not null default 0,
  total_perdida numeric not null default 0,
  motivo text,
  notas text,
  desconto_stock boolean not null default false,
  id_usuario text references profiles (id) on delete set null,
  fecha date,
  creado_en timestamptz not null default now()
);

create table if not exists asistencias_empleados (
  id_asistencia text primary key default gen_random_uuid()::text,
  id_negocio text not null references negocios (id) on delete cascade,
  id_empleado text not null references profiles (id) on update cascade on delete cascade,
  fecha date not null,
  hora_entrada_programada time,
  hora_salida_programada time,
  entrada_real timestamptz,
  salida_real timestamptz,
  estado_entrada text,
  estado_salida text,
  minutos_retardo integer not null default 0,
  minutos_salida_anticipada integer not null default 0,
  minutos_extra integer not null default 0,
  minutos_trabajados integer not null default 0,
  metodo_entrada text,
  metodo_salida text,
  notas text,
  justificado_por text,
  creado_en timestamptz not null default now(),
  actualizado_en timestamptz,
  unique (id_negocio, id_empleado, fecha)
);

create table if not exists erp_nominas (
  id_nomina text primary key default gen_random_uuid()::text,
  id_negocio text not null references negocios (id) on delete cascade,
  id_empleado text references profiles (id) on update cascade on delete set null,
  id_grupo text references grupos_negocio (id_grupo) on delete set null,
  id_transaccion text,
  id_usuario text,
  fecha_inicio date,
  fecha_fin date,
  fecha_pago timestamptz not null default now(),
  sueldo_base numeric not null default 0,
  propinas numeric not null default 0,
  bono_puntualidad numeric not null default 0,
  percepciones_extra numeric not null default 0,
  total_percepciones numeric not null default 0,
  deduccion_prestamos numeric not null default 0,
  deducciones_extra numeric not null default 0,
  total_deducciones numeric not null default 0,
  sueldo_neto numeric not null default 0,
  saldo_deuda_anterior numeric not null default 0,
  saldo_deuda_restante numeric not null default 0,
  resumen_asistencia jsonb,
  metodo_pago text,
  notas text,
  creado_en timestamptz not null default now()
);

create table if not exists creditos_empleados (
  id_credito text primary key default gen_random_uuid()::text,
  id_negocio text not null references negocios (id) on delete cascade,
  id_empleado text not null,
  tipo text not null,
  subtipo text,
  monto numeric not null default 0,
  concepto text,
  id_venta text,
  id_transaccion text,
  id_corte text,
  id_grupo text,
  id_usuario text,
  fecha timestamptz not null default now(),
  notas text,
  creado_en timestamptz not null default now()
);

create table if not exists vales_clientes (
  id_vale text primary key default gen_random_uuid()::text,
  id_negocio text not null references negocios (id) on delete cascade,
  id_grupo text,
  id_cliente text references clientes (id) on delete set null,
  nombre_cliente text,
  telefono_cliente text,
  folio text,
  concepto text,
  monto numeric not null default 0,
  monto_pagado numeric not null default 0,
  estado text not null default 'pendiente',
  autorizado_por text,
  id_corte text,
  fecha timestamp not null default localtimestamp,
  actualizado_en timestamptz,
  creado_en timestamptz not null default now()
);

create table if not exists horarios (
  id_horario text primary key default gen_random_uuid()::text,
  id_negocio text not null references negocios (id) on delete cascade,
  dia_semana integer not null check (dia_semana between 1 and 7),
  hora_apertura time,
  hora_cierre time
);

create table if not exists excepciones_horario (
  id_excepcion text primary key default gen_random_uuid()::text,
  id_negocio text not null references negocios (id) on delete cascade,
  fecha_inicio date not null,
  fecha_fin date not null,
  esta_cerrado boolean not null default true
);

create table if not exists repartidores_locales (
  id text primary key default gen_random_uuid()::text,
  id_negocio text not null references negocios (id) on delete cascade,
  nombre text not null,
  telefono text,
  activo boolean not null default true,
  created_at timestamptz not null default now()
);

create table if not exists socios_negocio (
  id_socio text primary key default gen_random_uuid()::text,
  id_negocio text not null references negocios (id) on delete cascade,
  nombre text not null default '',
  porcentaje_comision numeric not null default 0,
  telefono text,
  activo boolean not null default true,
  ids_categorias text[] not null default '{}',
  ids_productos_excluidos text[] not null default '{}',
  ids_productos_adicionales text[] not null default '{}',
  creado_en timestamptz not null default now(),
  actualizado_en timestamptz
);

create table if not exists flotillas (
  id text primary key default gen_random_uuid()::text,
  id_administrador text references profiles (id) on update cascade on delete set null,
  nombre text,
  pin_acceso text,
  deuda_plataforma numeric not null default 0,
  comision_korvel_monto numeric,
  comision_flotilla_porcentaje numeric,
  creado_en timestamptz not null default now()
);

create table if not exists operadores_flotilla (
  id text primary key default gen_random_uuid()::text,
  id_flotilla text not null references flotillas (id) on delete cascade,
  nombre text,
  telefono text,
  pin_acceso text,
  token_qr text,
  activo boolean not null default true,
  creado_en timestamptz not null default now()
);

create table if not exists repartidores (
  id text primary key references profiles (id) on update cascade on delete cascade,
  id_flotilla text references flotillas (id) on delete set null,
  estado_aprobacion text,
  motivo_desconexion text,
  deuda_plataforma numeric not null default 0,
  created_at timestamptz not null default now()
);

create table if not exists liquidaciones_negocio (
  id_liquidacion text primary key default gen_random_uuid()::text,
  id_negocio text not null references negocios (id) on delete cascade,
  monto numeric not null default 0,
  url_comprobante text,
  estado text not null default 'pendiente',
  fecha_deposito timestamptz,
  notas text,
  creado_en timestamptz not null default now()
);

create table if not exists liquidaciones_flotilla (
  id_liquidacion text primary key default gen_random_uuid()::text,
  id_flotilla text not null references flotillas (id) on delete cascade,
  monto numeric not null default 0,
  url_comprobante text,
  estado text not null default 'pendiente',
  notas text,
  creado_en timestamptz not null default now()
);

-- Reminders embed clientes(nombre): the customer's full name under that name too.
alter table clientes add column if not exists nombre text generated always as (nombre_completo) stored;
