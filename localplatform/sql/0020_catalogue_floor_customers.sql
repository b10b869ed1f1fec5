-- Catalogue, floor plan, reservations, customers and coupons.

create table if not exists categorias (
  id_categoria text primary key default gen_random_uuid()::text,
  id_negocio text not null references negocios (id) on delete cascade,
  nombre text,
  imagen_url text,
  activo boolean not null default true,
  publicado_b2c boolean not null default true,
  dias_disponible integer[],
  hora_disponible_inicio time,
  hora_disponible_fin time,
  tipo_producto text default 'fisico',
  modalidad_servicio text
);

create table if not exists productos (
  id text primary key default gen_random_uuid()::text,
  id_negocio text not null references negocios (id) on delete cascade,
  id_categoria text references categorias (id_categoria) on delete set null,
  nombre text,
  descripcion text,
  precio_base numeric not null default 0,
  unidad_medida text not null default 'pza',
  en_stock numeric,
  imagen_url text,
  sku text,
  activo boolean not null default true,
  controlar_stock boolean not null default false,
  publicado_b2c boolean not null default true,
  tipo_producto text not null default 'fisico',
  modalidad_servicio text,
  dias_disponible integer[],
  hora_disponible_inicio time,
  hora_disponible_fin time,
  paquetes_cantidad jsonb
);

create table if not exists producto_variantes (
  id_variante text primary key default gen_random_uuid()::text,
  id_producto text not null references productos (id) on delete cascade,
  nombre_variante text,
  precio numeric not null default 0,
  stock integer,
  sku text,
  activo boolean not null default true,
  tipo_vehiculo text
);

create table if not exists grupos_modificadores (
  id text primary key default gen_random_uuid()::text,
  id_negocio text not null references negocios (id) on delete cascade,
  nombre text,
  descripcion text,
  min_selecciones integer not null default 0,
  max_selecciones integer not null default 1,
  permitir_repeticion boolean not null default false,
  vincular_cantidad boolean not null default false,
  activo boolean not null default true,
  id_variante_condicion text,
  id_opcion_condicion text
);

create table if not exists opciones_modificadores (
  id text primary key default gen_random_uuid()::text,
  id_grupo text not null references grupos_modificadores (id) on delete cascade,
  nombre text,
  precio_adicional numeric not null default 0,
  disponible boolean not null default true
);

create table if not exists producto_grupos_modificadores (
  id_producto text not null references productos (id) on delete cascade,
  id_grupo text not null references grupos_modificadores (id) on delete cascade,
  id_variante_condicion text,
  id_opcion_condicion text,
  orden serial,
  primary key (id_producto, id_grupo)
);

create table if not exists reglas_precio_programado (
  id text primary key default gen_random_uuid()::text,
  id_negocio text not null references negocios (id) on delete cascade,
  nombre text,
  activo boolean not null default true,
  tipo_ajuste text check (tipo_ajuste in ('aumento', 'descuento')),
  unidad_calculo text check (unidad_calculo in ('porcentaje', 'monto_fijo')),
  valor numeric not null default 0,
  dias_semana integer[],
  hora_inicio time,
  hora_fin time,
  momento_aplicacion text default 'al_ordenar',
  aplica_pos boolean not null default true,
  aplica_b2c boolean not null default false,
  created_at timestamptz not null default now(),
  updated_at timestamptz not null default now()
);

create table if not exists regla_precio_categorias (
  id_regla text not null references reglas_precio_programado (id) on delete cascade,
  id_categoria text not null references categorias (id_categoria) on delete cascade,
  primary key (id_regla, id_categoria)
);

create table if not exists regla_precio_productos (
  id_regla text not null references reglas_precio_programado (id) on delete cascade,
  id_producto text not null references productos (id) on delete cascade,
  primary key (id_regla, id_producto)
);

create table if not exists areas_mesas (
  id_area text primary key default gen_random_uuid()::text,
  id_negocio text not null references negocios (id) on delete cascade,
  nombre text,
  activa boolean not null default true,
  orden integer not null default 0
);

create table if not exists mesas (
  id_mesa text primary key default gen_random_uuid()::text,
  id_negocio text not null references negocios (id) on delete cascade,
  id_area text references areas_mesas (id_area) on delete set null,
  nombre_mesa text,
  pos_x double precision not null default 0,
  pos_y double precision not null default 0,
  ancho double precision not null default 100,
  alto double precision not null default 100,
  estatus text not null default 'libre',
  forma text not null default 'cuadrada',
  activa boolean not null default true
);

create table if not exists secciones_areas (
  id_seccion text primary key default gen_random_uuid()::text,
  id_negocio text not null references negocios (id) on delete cascade,
  id_area text references areas_mesas (id_area) on delete cascade,
  nombre text not null default 'Sección',
  pos_x double precision not null default 100,
  pos_y double precision not null default 100,
  ancho double precision not null default 180,
  alto double precision not null default 180,
  color_hex text not null default '#3B82F6',
  bloqueado boolean not null default false
);

create table if not exists clientes (
  id text primary key default gen_random_uuid()::text,
  nombre_completo text,
  telefono text,
  email text,
  bloqueado boolean not null default false,
  saldo_tolm numeric not null default 0,
  limite_credito numeric,
  creado_en timestamptz not null default now()
);

create table if not exists direcciones_cliente (
  id_direccion text primary key default gen_random_uuid()::text,
  id_cliente text references clientes (id) on delete cascade,
  tipo_domicilio text not null default 'Casa',
  calle_numero text,
  colonia text,
  referencias text,
  latitud double precision,
  longitud double precision,
  link_maps text,
  es_predeterminada boolean not null default false,
  nombre_destinatario text,
  telefono_destinatario text,
  creado_en timestamptz not null default now()
);

create table if not exists cliente_vehiculos (
  id text primary key default gen_random_uuid()::text,
  id_cliente text references clientes (id) on delete cascade,
  marca_modelo text,
  color text,
  placa text,
  tipo_tamano text not null default 'sedan',
  clasificaciones_por_negocio jsonb,
  numero_tapetes_default integer,
  notas text,
  foto_url text,
  creado_en timestamptz not null default now(),
  actualizado_en timestamptz
);

create table if not exists reservaciones (
  id text primary key default gen_random_uuid()::text,
  id_negocio text not null references negocios (id) on delete cascade,
  id_cliente text references clientes (id) on delete set null,
  nombre_cliente text not null default '',
  telefono_cliente text,
  fecha_hora timestamptz not null,
  numero_personas integer not null default 1,
  id_mesa text references mesas (id_mesa) on delete set null,
  mesas_ids text[] not null default '{}',
  estatus text not null default 'pendiente',
  notas text,
  carrito_draft jsonb,
  total_estimado numeric not null default 0,
  monto_anticipo numeric not null default 0,
  ganancia_markup numeric not null default 0,
  total_anticipo_b2c numeric not null default 0,
  metodo_pago_anticipo text,
  anticipo_verificado boolean not null default false,
  origen text not null default 'pos',
  duracion_minutos integer not null default 90,
  id_venta text,
  created_at timestamptz not null default now(),
  updated_at timestamptz not null default now()
);

create table if not exists cupones (
  id_cupon text primary key default gen_random_uuid()::text,
  id_negocio text not null references negocios (id) on delete cascade,
  nombre text,
  codigo text not null,
  tipo_descuento text,
  valor numeric not null default 0,
  compra_minima numeric,
  fecha_limite timestamptz,
  stock_maximo integer,
  stock_usado integer not null default 0,
  publicado_b2c boolean not null default false,
  activo boolean not null default true,
  id_cliente text,
  creado_en timestamptz not null default now()
);
-- A coupon code is unique within its business regardless of case (the client reports 23505).
create unique index if not exists cupones_codigo_negocio_key on cupones (id_negocio, lower(codigo));

create table if not exists puntos_fidelidad_cliente (
  id_cliente text not null references clientes (id) on delete cascade,
  id_negocio text not null references negocios (id) on delete cascade,
  puntos_saldo integer not null default 0,
  total_puntos_obtenidos integer not null default 0,
  total_puntos_canjeados integer not null default 0,
  total_puntos_vencidos integer not null default 0,
  fecha_proximo_vencimiento timestamptz,
  primary key (id_cliente, id_negocio)
);
