-- Catalogue saves in one transaction each: a product with its variants and group links, a modifier group
-- with its options, and the quick price edit. They run with the caller's rights, so the row rules of the
-- tables apply; each refuses bad input before writing anything.

create or replace function fn_lp_catalogo_precio_valido(p_valor jsonb) returns boolean
language sql immutable as $$
  select p_valor is null or jsonb_typeof(p_valor) = 'null'
         or (jsonb_typeof(p_valor) = 'number' and (p_valor #>> '{}')::numeric >= 0)
$$;

create or replace function fn_lp_catalogo_revisar_precios(p_precios jsonb) returns void
language plpgsql immutable as $$
declare
  v_precio jsonb;
begin
  for v_precio in select value from jsonb_array_elements(coalesce(p_precios, '[]'::jsonb)) loop
    if not fn_lp_catalogo_precio_valido(v_precio) or jsonb_typeof(v_precio) = 'null' then
      raise exception 'El precio no puede ser negativo.' using errcode = 'P0001';
    end if;
  end loop;
end
$$;

-- Every price a package row carries: its own and one per variant.
create or replace function fn_lp_catalogo_precios_paquetes(p_paquetes jsonb) returns jsonb
language sql immutable as $$
  select coalesce(jsonb_agg(precio), '[]'::jsonb) from (
    select p -> 'precio' as precio from jsonb_array_elements(coalesce(p_paquetes, '[]'::jsonb)) p
    where p ? 'precio' and jsonb_typeof(p -> 'precio') <> 'null'
    union all
    select v.value from jsonb_array_elements(coalesce(p_paquetes, '[]'::jsonb)) p,
      jsonb_each(case when jsonb_typeof(p -> 'precios_variantes') = 'object' then p -> 'precios_variantes'
                      else '{}'::jsonb end) v
  ) precios
$$;

-- p_producto: the product row. p_variantes: variant rows (id_variante, nombre_variante, precio, stock, sku).
-- p_grupos: link rows in display order (id_grupo, id_variante_condicion, id_opcion_condicion).
-- p_existencias: null keeps the stored stock of rows that exist; else the figures the form loaded
-- ({"en_stock": n, "variantes": {"<id>": n}}), which must still be the stored ones.
create or replace function fn_guardar_producto_catalogo(p_producto jsonb, p_variantes jsonb default '[]'::jsonb,
                                                        p_grupos jsonb default '[]'::jsonb,
                                                        p_existencias jsonb default null) returns void
language plpgsql as $$
declare
  v_id text := p_producto ->> 'id';
  v_negocio text := p_producto ->> 'id_negocio';
  v_nombre text := coalesce(p_producto ->> 'nombre', '');
  v_variantes jsonb := coalesce(p_variantes, '[]'::jsonb);
  v_grupos jsonb := coalesce(p_grupos, '[]'::jsonb);
  v_guardar_stock boolean := p_existencias is not null and jsonb_typeof(p_existencias) = 'object';
  v_existente productos%rowtype;
  v_codigo text;
  v_otro text;
  v_fila jsonb;
  v_orden integer := 0;
  v_stock integer;
begin
  if coalesce(v_id, '') = '' or coalesce(v_negocio, '') = '' then
    raise exception 'El producto no tiene identificador o negocio.' using errcode = 'P0001';
  end if;
  perform fn_lp_catalogo_revisar_precios(jsonb_build_array(p_producto -> 'precio_base'));
  perform fn_lp_catalogo_revisar_precios((select coalesce(jsonb_agg(v -> 'precio'), '[]'::jsonb)
                                          from jsonb_array_elements(v_variantes) v));
  perform fn_lp_catalogo_revisar_precios(fn_lp_catalogo_precios_paquetes(p_producto -> 'paquetes_cantidad'));

  select * into v_existente from productos where id = v_id for update;
  if found and v_existente.id_negocio <> v_negocio then
    raise exception 'El producto no pertenece a este negocio.' using errcode = '42501';
  end if;

  -- Codes: unique among the active products and variants of the business, and within this product.
  for v_codigo in
    select btrim(c) from (
      select p_producto ->> 'sku' as c
      union all select v ->> 'sku' from jsonb_array_elements(v_variantes) v) codigos
    where btrim(coalesce(c, '')) <> ''
  loop
    if (select count(*) from (
          select p_producto ->> 'sku' as c union all select v ->> 'sku' from jsonb_array_elements(v_variantes) v) t
        where btrim(coalesce(t.c, '')) = v_codigo) > 1 then
      raise exception 'El código "%" ya lo usa "%".', v_codigo, v_nombre using errcode = 'P0001';
    end if;
    select p.nombre into v_otro from productos p
     where p.id_negocio = v_negocio and p.id <> v_id and p.activo and btrim(coalesce(p.sku, '')) = v_codigo
     limit 1;
    if v_otro is null then
      select p.nombre into v_otro from producto_variantes pv join productos p on p.id = pv.id_producto
       where p.id_negocio = v_negocio and p.id <> v_id and p.activo and pv.activo
         and btrim(coalesce(pv.sku, '')) = v_codigo
       limit 1;
    end if;
    if v_otro is not null then
      raise exception 'El código "%" ya lo usa "%".', v_codigo, coalesce(v_otro, '') using errcode = 'P0001';
    end if;
  end loop;

  -- Stock moved by another terminal since the form loaded it.
  if v_guardar_stock and v_existente.id is not null then
    if p_existencias ? 'en_stock' and jsonb_typeof(p_existencias -> 'en_stock') = 'number'
       and v_existente.en_stock is distinct from (p_existencias ->> 'en_stock')::numeric then
      raise exception 'Las existencias de "%" cambiaron en otra terminal; revisa y vuelve a guardar.', v_nombre
        using errcode = 'P0001';
    end if;
    for v_fila in select value from jsonb_array_elements(v_variantes) loop
      if jsonb_typeof(p_existencias -> 'variantes' -> (v_fila ->> 'id_variante')) = 'number' then
        select stock into v_stock from producto_variantes
         where id_variante = v_fila ->> 'id_variante' and id_producto = v_id for update;
        if found and v_stock is distinct from (p_existencias -> 'variantes' ->> (v_fila ->> 'id_variante'))::integer
        then
          raise exception 'Las existencias de "%" cambiaron en otra terminal; revisa y vuelve a guardar.', v_nombre
            using errcode = 'P0001';
        end if;
      end if;
    end loop;
  end if;

  if exists (select 1 from jsonb_array_elements(v_grupos) g
             where not exists (select 1 from grupos_modificadores gm
                               where gm.id = g ->> 'id_grupo' and gm.id_negocio = v_negocio)) then
    raise exception 'Un grupo de modificadores del producto ya no existe.' using errcode = 'P0001';
  end if;

  insert into productos (id, id_negocio, id_categoria, nombre, descripcion, precio_base, unidad_medida, en_stock,
                         imagen_url, sku, activo, controlar_stock, tipo_producto, modalidad_servicio,
                         paquetes_cantidad)
  values (v_id, v_negocio, p_producto ->> 'id_categoria', p_producto ->> 'nombre', p_producto ->> 'descripcion',
          coalesce((p_producto ->> 'precio_base')::numeric, 0), coalesce(p_producto ->> 'unidad_medida', 'pza'),
          (p_producto ->> 'en_stock')::numeric, p_producto ->> 'imagen_url', p_producto ->> 'sku',
          coalesce((p_producto ->> 'activo')::boolean, true),
          coalesce((p_producto ->> 'controlar_stock')::boolean, false),
          coalesce(p_producto ->> 'tipo_producto', 'fisico'), p_producto ->> 'modalidad_servicio',
          p_producto -> 'paquetes_cantidad')
  on conflict (id) do update set
    id_categoria = excluded.id_categoria, nombre = excluded.nombre, descripcion = excluded.descripcion,
    precio_base = excluded.precio_base, unidad_medida = excluded.unidad_medida,
    en_stock = case when v_guardar_stock then excluded.en_stock else productos.en_stock end,
    imagen_url = excluded.imagen_url, sku = excluded.sku, activo = excluded.activo,
    controlar_stock = excluded.controlar_stock, tipo_producto = excluded.tipo_producto,
    modalidad_servicio = excluded.modalidad_servicio, paquetes_cantidad = excluded.paquetes_cantidad;

  if exists (select 1 from jsonb_array_elements(v_variantes) v
             join producto_variantes pv on pv.id_variante = v ->> 'id_variante'
             where pv.id_producto <> v_id) then
    raise exception 'Una variante pertenece a otro producto.' using errcode = 'P0001';
  end if;
  insert into producto_variantes (id_variante, id_producto, nombre_variante, precio, stock, sku, activo)
  select v ->> 'id_variante', v_id, v ->> 'nombre_variante', coalesce((v ->> 'precio')::numeric, 0),
         coalesce((v ->> 'stock')::integer, 0), v ->> 'sku', true
    from jsonb_array_elements(v_variantes) v
  on conflict (id_variante) do update set
    nombre_variante = excluded.nombre_variante, precio = excluded.precio,
    stock = case when v_guardar_stock then excluded.stock else producto_variantes.stock end,
    sku = excluded.sku, activo = true;
  -- Sold lines keep pointing at variants left out: they are switched off, never deleted.
  update producto_variantes set activo = false
   where id_producto = v_id and activo
     and id_variante not in (select v ->> 'id_variante' from jsonb_array_elements(v_variantes) v);

  delete from producto_grupos_modificadores where id_producto = v_id;
  for v_fila in select value from jsonb_array_elements(v_grupos) loop
    v_orden := v_orden + 1;
    insert into producto_grupos_modificadores (id_producto, id_grupo, id_variante_condicion, id_opcion_condicion,
                                               orden)
    values (v_id, v_fila ->> 'id_grupo', nullif(v_fila ->> 'id_variante_condicion', ''),
            nullif(v_fila ->> 'id_opcion_condicion', ''), v_orden)
    on conflict (id_producto, id_grupo) do update set
      id_variante_condicion = excluded.id_variante_condicion, id_opcion_condicion = excluded.id_opcion_condicion,
      orden = excluded.orden;
  end loop;
end
$$;

-- The quick price edit: the base price, the packages and the prices of the given variants; nothing else.
create or replace function fn_actualizar_precios_producto(p_id_producto text, p_precio_base numeric,
                                                          p_paquetes jsonb default null,
                                                          p_variantes jsonb default null) returns void
language plpgsql as $$
begin
  if p_precio_base is null or p_precio_base < 0 then
    raise exception 'El precio no puede ser negativo.' using errcode = 'P0001';
  end if;
  perform fn_lp_catalogo_revisar_precios((select coalesce(jsonb_agg(v -> 'precio'), '[]'::jsonb)
                                          from jsonb_array_elements(coalesce(p_variantes, '[]'::jsonb)) v));
  perform fn_lp_catalogo_revisar_precios(fn_lp_catalogo_precios_paquetes(p_paquetes));
  update productos set precio_base = p_precio_base, paquetes_cantidad = coalesce(p_paquetes, paquetes_cantidad)
   where id = p_id_producto;
  if not found then
    raise exception 'El producto ya no existe.' using errcode = 'P0001';
  end if;
  update producto_variantes pv set precio = (v ->> 'precio')::numeric
    from jsonb_array_elements(coalesce(p_variantes, '[]'::jsonb)) v
   where pv.id_variante = v ->> 'id_variante' and pv.id_producto = p_id_producto;
end
$$;

-- A modifier group with its options; options no longer listed are removed.
create or replace function fn_guardar_grupo_modificador(p_grupo jsonb, p_opciones jsonb default '[]'::jsonb)
returns void
language plpgsql as $$
declare
  v_id text := p_grupo ->> 'id';
  v_negocio text := p_grupo ->> 'id_negocio';
  v_opciones jsonb := coalesce(p_opciones, '[]'::jsonb);
begin
  if coalesce(v_id, '') = '' or coalesce(v_negocio, '') = '' then
    raise exception 'El grupo no tiene identificador o negocio.' using errcode = 'P0001';
  end if;
  perform fn_lp_catalogo_revisar_precios((select coalesce(jsonb_agg(o -> 'precio_adicional'), '[]'::jsonb)
                                          from jsonb_array_elements(v_opciones) o));
  if exists (select 1 from grupos_modificadores where id = v_id and id_negocio <> v_negocio) then
    raise exception 'El grupo no pertenece a este negocio.' using errcode = '42501';
  end if;
  if exists (select 1 from jsonb_array_elements(v_opciones) o
             join opciones_modificadores om on om.id = o ->> 'id' where om.id_grupo <> v_id) then
    raise exception 'Una opción pertenece a otro grupo.' using errcode = 'P0001';
  end if;
  insert into grupos_modificadores (id, id_negocio, nombre, descripcion, min_selecciones, max_selecciones,
                                    permitir_repeticion, vincular_cantidad, activo)
  values (v_id, v_negocio, p_grupo ->> 'nombre', p_grupo ->> 'descripcion',
          coalesce((p_grupo ->> 'min_selecciones')::integer, 0), coalesce((p_grupo ->> 'max_selecciones')::integer, 1),
          coalesce((p_grupo ->> 'permitir_repeticion')::boolean, false),
          coalesce((p_grupo ->> 'vincular_cantidad')::boolean, false), coalesce((p_grupo ->> 'activo')::boolean, true))
  on conflict (id) do update set
    nombre = excluded.nombre, descripcion = excluded.descripcion, min_selecciones = excluded.min_selecciones,
    max_selecciones = excluded.max_selecciones, permitir_repeticion = excluded.permitir_repeticion,
    vincular_cantidad = excluded.vincular_cantidad, activo = excluded.activo;
  insert into opciones_modificadores (id, id_grupo, nombre, precio_adicional, disponible)
  select o ->> 'id', v_id, o ->> 'nombre', coalesce((o ->> 'precio_adicional')::numeric, 0),
         coalesce((o ->> 'disponible')::boolean, true)
    from jsonb_array_elements(v_opciones) o
  on conflict (id) do update set
    nombre = excluded.nombre, precio_adicional = excluded.precio_adicional, disponible = excluded.disponible;
  delete from opciones_modificadores
   where id_grupo = v_id and id not in (select o ->> 'id' from jsonb_array_elements(v_opciones) o);
end
$$;
